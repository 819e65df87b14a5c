// The wall clock over the C library (which the web build maps to the browser's Date).
#include "platform/host/WallClock.h"

#include <ctime>

namespace host {

WallClock& WallClock::shared() {
    static WallClock clock;
    return clock;
}

LocalTime WallClock::now() const {
    if (source_)
        return source_();
    LocalTime out;
    std::time_t t = std::time(nullptr);
    out.utcSeconds = static_cast<std::int64_t>(t);
    std::tm local{};
    if (::localtime_r(&t, &local) != nullptr)
        out.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return out;
}

}  // namespace host
