// Short factory functions for the actions, so that screens can write sequence(delay(1), call(...)).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Node.h"
#include "platform/engine/TimedAction.h"

namespace engine::actions {

using ActionPtr = std::unique_ptr<Action>;
using TimedPtr = std::unique_ptr<TimedAction>;

TimedPtr delay(float seconds);
TimedPtr fadeIn(float seconds);
TimedPtr fadeOut(float seconds);
TimedPtr fadeTo(float seconds, std::uint8_t opacity);
TimedPtr scaleTo(float seconds, float scale);
TimedPtr scaleTo(float seconds, float sx, float sy);
TimedPtr moveTo(float seconds, Vec2 position);
// In the plane, clockwise.
TimedPtr rotateBy(float seconds, float degrees);
// About each axis (y is the vertical axis).
TimedPtr rotateBy(float seconds, Rotation3D delta);
TimedPtr ease(TimedPtr inner, Easing easing);
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr repeat(ActionPtr inner, int times);
ActionPtr repeatForever(ActionPtr inner);

// Steps run one after another.
template <class... A>
ActionPtr sequence(A&&... steps);
// Parts run side by side.
template <class... A>
ActionPtr spawn(A&&... parts);

// Builds the list that Sequence and Spawn take from any number of actions.
template <class... A>
std::vector<ActionPtr> list(A&&... items) {
    std::vector<ActionPtr> out;
    (out.push_back(ActionPtr(std::forward<A>(items))), ...);
    return out;
}
ActionPtr sequenceOf(std::vector<ActionPtr> steps);
ActionPtr spawnOf(std::vector<ActionPtr> parts);

template <class... A>
ActionPtr sequence(A&&... steps) {
    return sequenceOf(list(std::forward<A>(steps)...));
}
template <class... A>
ActionPtr spawn(A&&... parts) {
    return spawnOf(list(std::forward<A>(parts)...));
}

}  // namespace engine::actions
