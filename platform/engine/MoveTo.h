// Moves a node from its position at the start to a target position, linearly in progress.
#pragma once

#include "platform/engine/TimedAction.h"
#include "platform/engine/Vec2.h"

namespace engine {

class MoveTo : public TimedAction {
public:
    MoveTo(float seconds, Vec2 target) : TimedAction(seconds), to_(target) {}
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<MoveTo>(seconds(), to_); }

protected:
    void onStart() override;

private:
    Vec2 to_;
    Vec2 from_;
};

}  // namespace engine
