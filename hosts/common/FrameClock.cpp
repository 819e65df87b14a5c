// The accumulator behind every windowed host's fixed 60 Hz stepping.
#include "hosts/common/FrameClock.h"

#include "platform/engine/Director.h"

namespace hosts {

// Adds the time since the last timestamp to a running debt and pays it off in whole frames,
// carrying the remainder over.
int FrameClock::advance(double seconds) {
    constexpr double kFrame = engine::Director::kFrameSeconds;
    if (!started_) {
        started_ = true;
        last_ = seconds;
        owed_ = 0;
        return 1;
    }
    double delta = seconds - last_;
    last_ = seconds;
    if (delta < 0)
        delta = 0;
    owed_ += delta;
    int due = 0;
    // The slack can leave the debt slightly negative, which the next timestamp makes up, so early
    // frames do not speed the app up.
    while (owed_ >= kFrame - kSlackSeconds && due < kMaxCatchUp) {
        owed_ -= kFrame;
        ++due;
    }
    if (due == kMaxCatchUp && owed_ > kFrame)
        owed_ = 0;
    return due;
}

}  // namespace hosts
