// The short action factories.
#include "platform/engine/Actions.h"

#include "platform/engine/CallFunc.h"
#include "platform/engine/Delay.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/Repeat.h"
#include "platform/engine/RotateBy.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/SetVisible.h"
#include "platform/engine/Spawn.h"

namespace engine::actions {

// Builds actions on the heap and hands the caller sole ownership through a unique_ptr. Actions
// with a duration come back as TimedPtr, which is what ease accepts, so a call, repeat, sequence
// or spawn cannot be eased. Wrappers take their inner actions by value and move them on, leaving
// the caller's pointer null. The sequence and spawn templates in the header collect their
// arguments into a vector and finish in sequenceOf and spawnOf.
TimedPtr delay(float seconds) {
    return std::make_unique<Delay>(seconds);
}
TimedPtr fadeIn(float seconds) {
    return std::make_unique<FadeTo>(seconds, 255);
}
TimedPtr fadeOut(float seconds) {
    return std::make_unique<FadeTo>(seconds, 0);
}
TimedPtr fadeTo(float seconds, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(seconds, opacity);
}
TimedPtr scaleTo(float seconds, float scale) {
    return std::make_unique<ScaleTo>(seconds, scale);
}
TimedPtr scaleTo(float seconds, float sx, float sy) {
    return std::make_unique<ScaleTo>(seconds, sx, sy);
}
TimedPtr moveTo(float seconds, Vec2 position) {
    return std::make_unique<MoveTo>(seconds, position);
}
TimedPtr rotateBy(float seconds, float degrees) {
    return std::make_unique<RotateBy>(seconds, degrees);
}
TimedPtr rotateBy(float seconds, Rotation3D delta) {
    return std::make_unique<RotateBy>(seconds, delta);
}
TimedPtr ease(TimedPtr inner, Easing easing) {
    return std::make_unique<Ease>(std::move(inner), easing);
}
ActionPtr call(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr repeat(ActionPtr inner, int times) {
    // Negative counts become 0 because -1 is what repeatForever passes for an endless run:
    // repeat(x, -3) passes 0, repeat(x, 2) passes 2.
    return std::make_unique<Repeat>(std::move(inner), times < 0 ? 0 : times);
}
ActionPtr repeatForever(ActionPtr inner) {
    return std::make_unique<Repeat>(std::move(inner), -1);
}
ActionPtr sequenceOf(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawnOf(std::vector<ActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}

}  // namespace engine::actions
