// Runs an action a number of times, or forever (times < 0), each round starting from the target's state
// at that moment. A round that takes no frames runs once per frame when repeated forever.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Action.h"

namespace engine {

class Repeat : public Action {
public:
    // `times` < 0 repeats forever.
    Repeat(std::unique_ptr<Action> inner, int times);
    bool isDone() const override;
    int frames() const override;
    std::unique_ptr<Action> clone() const override;
    void restart() override;
    // Rounds completed so far.
    int roundsDone() const { return rounds_; }

protected:
    void settle() override;
    void onStep() override;

private:
    std::unique_ptr<Action> inner_;
    int times_;
    int rounds_ = 0;
    std::int64_t lastRoundFrame_ = -1;  // the frame in which the last round ended
};

}  // namespace engine
