// Changes a node's opacity from its value at the start to a target, linearly in progress.
#pragma once

#include <cstdint>

#include "platform/engine/TimedAction.h"

namespace engine {

class FadeTo : public TimedAction {
public:
    FadeTo(float seconds, std::uint8_t target) : TimedAction(seconds), to_(target) {}
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(seconds(), to_); }

protected:
    void onStart() override;

private:
    std::uint8_t to_;
    std::uint8_t from_ = 0;
};

}  // namespace engine
