// What happened at the app's edges (bridge calls, sounds, addresses, log lines), in order, for the headless
// driver's `events` command and for tests. Every platform service reports here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

using EventValue = std::variant<bool, std::int64_t, double, std::string>;

struct Event {
    std::int64_t frame = 0;  // the app frame it happened in; 0 during start-up
    std::string kind;        // "host", "music", "music-stop", "effect", "url", "log"
    std::vector<std::pair<std::string, EventValue>> fields;  // in the order they are printed
};

class Recorder {
public:
    static Recorder& shared();

    void record(std::string kind, std::vector<std::pair<std::string, EventValue>> fields);
    // Everything recorded since the last take, oldest first.
    std::vector<Event> take();
    // Where the current frame number comes from (the director installs it).
    void setFrameSource(std::function<std::int64_t()> source) { frameSource_ = std::move(source); }
    // Turns recording on (the default) or off; a host that never reads events may switch it off.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::vector<Event> events_;
    std::function<std::int64_t()> frameSource_;
    bool enabled_ = true;
};

}  // namespace host
