// Turns a node by given angles (degrees) about the x, y (vertical) and z axes, from its rotation at the
// start.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/TimedAction.h"

namespace engine {

class RotateBy : public TimedAction {
public:
    // In the plane (clockwise).
    RotateBy(float seconds, float degrees) : RotateBy(seconds, Rotation3D{0, 0, degrees}) {}
    // About each axis.
    RotateBy(float seconds, Rotation3D delta) : TimedAction(seconds), delta_(delta) {}
    void update(float t) override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<RotateBy>(seconds(), delta_); }

protected:
    void onStart() override;

private:
    Rotation3D delta_;
    Rotation3D from_;
};

}  // namespace engine
