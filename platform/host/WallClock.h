// The time of day where the learner is, for naming and dating the files the app writes. App logic never
// reads the clock: a screen asks here, and tests install a fixed time.
#pragma once

#include <cstdint>
#include <functional>

namespace host {

struct LocalTime {
    std::int64_t utcSeconds = 0;  // seconds since 1970-01-01 00:00 UTC
    int offsetMinutes = 0;        // local time minus UTC
};

class WallClock {
public:
    using Source = std::function<LocalTime()>;

    static WallClock& shared();
    // The time now: from the installed source, else the C library's clock and local time zone.
    LocalTime now() const;
    // Installs a source (empty: the C library's clock again).
    void setSource(Source source) { source_ = std::move(source); }

private:
    Source source_;
};

}  // namespace host
