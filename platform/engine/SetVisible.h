// Shows or hides a node at once (the show and hide steps of sequences).
#pragma once

#include "platform/engine/Action.h"

namespace engine {

class SetVisible : public Action {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    bool isDone() const override { return done_; }
    int frames() const override { return 0; }
    std::unique_ptr<Action> clone() const override { return std::make_unique<SetVisible>(visible_); }
    void restart() override;

protected:
    void settle() override;
    void onStep() override {}

private:
    bool visible_;
    bool done_ = false;
};

}  // namespace engine
