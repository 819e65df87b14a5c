// Changes a node's scale (uniform or per axis) from its value at the start to a target.
#pragma once

#include "platform/engine/TimedAction.h"

namespace engine {

class ScaleTo : public TimedAction {
public:
    ScaleTo(float seconds, float scale) : ScaleTo(seconds, scale, scale) {}
    ScaleTo(float seconds, float sx, float sy) : TimedAction(seconds), toX_(sx), toY_(sy) {}
    void update(float t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(seconds(), toX_, toY_);
    }

protected:
    void onStart() override;

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

}  // namespace engine
