// Turns the timestamps a windowed host sees (the browser's animation frames, the desktop loop polling its
// clock) into whole 1/60 s app frames, so that a display of any refresh rate steps the app 60 times a second.
#pragma once

namespace hosts {

class FrameClock {
public:
    // Slack that lets a frame arriving a little early (display jitter) still count as due.
    static constexpr double kSlackSeconds = 0.002;
    // The most frames one timestamp may run; a longer gap (a stall) is dropped, not replayed.
    static constexpr int kMaxCatchUp = 4;

    // Takes the timestamp (seconds) of an animation frame and returns how many app frames are due now.
    // The first timestamp after construction or reset() only sets the origin and returns 1.
    int advance(double seconds);
    // Forgets the time so far: the next advance() starts afresh (after the page was hidden).
    void reset() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;
};

}  // namespace hosts
