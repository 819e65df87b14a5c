// The process-wide event recorder: a bounded, ordered list of what happened at the app's edges.
#include "platform/host/Recorder.h"

namespace host {

namespace {
// A host that never takes its events (a desktop session) must not grow without bound: past this many
// events the older half is dropped.
constexpr std::size_t kMaxEvents = 1 << 16;
}  // namespace

Recorder& Recorder::shared() {
    static Recorder recorder;
    return recorder;
}

void Recorder::record(std::string kind, std::vector<std::pair<std::string, EventValue>> fields) {
    if (!enabled_) {
        return;
    }
    if (events_.size() >= kMaxEvents) {
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    }
    std::int64_t frame = frameSource_ ? frameSource_() : 0;
    events_.push_back(Event{frame, std::move(kind), std::move(fields)});
}

std::vector<Event> Recorder::take() {
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

}  // namespace host
