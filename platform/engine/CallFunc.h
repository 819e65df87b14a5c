// Calls a function once, in the frame the action is reached (a step in sequences).
#pragma once

#include <functional>

#include "platform/engine/Action.h"

namespace engine {

class CallFunc : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    bool isDone() const override { return done_; }
    int frames() const override { return 0; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }
    void restart() override;

protected:
    void settle() override;
    void onStep() override {}

private:
    std::function<void()> fn_;
    bool done_ = false;
};

}  // namespace engine
