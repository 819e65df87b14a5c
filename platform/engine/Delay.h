// Waits: an action that does nothing for its duration (a step in sequences).
#pragma once

#include "platform/engine/TimedAction.h"

namespace engine {

class Delay : public TimedAction {
public:
    explicit Delay(float seconds) : TimedAction(seconds) {}
    void update(float) override {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(seconds()); }
};

}  // namespace engine
