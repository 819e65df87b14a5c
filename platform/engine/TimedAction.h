// An action with a fixed number of frames whose effect depends only on its progress k / frames (1 at the
// end).
#pragma once

#include "platform/engine/Action.h"

namespace engine {

class TimedAction : public Action {
public:
    // Lasts `seconds` (rounded up to whole frames; 0 makes it act in one go).
    explicit TimedAction(float seconds) : seconds_(seconds), frames_(framesFor(seconds)) {}

    float seconds() const { return seconds_; }
    int frames() const override { return frames_; }
    bool isDone() const override { return hasStarted() && elapsed_ >= frames_; }
    void restart() override;
    // Applies the effect at progress `t` in [0, 1]; easings call it with a reshaped t.
    virtual void update(float t) = 0;
    // Reads the target's starting state (public so that an easing can forward it).
    void begin() { onStart(); }

protected:
    void settle() override;
    void onStep() override;

private:
    float seconds_;
    int frames_;
    int elapsed_ = 0;
};

}  // namespace engine
