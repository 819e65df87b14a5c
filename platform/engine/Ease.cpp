// Easing curves and the action that applies one to a timed action.
#include "platform/engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

// Reshapes linear progress with a curve and drives a wrapped timed action with the result.
// Starting hands this action's target to the inner one and begins it; each update then passes on
// the eased progress. The curves themselves hold no state.
static float bounceTime(float t) {
    constexpr float k = 7.5625f;
    // Each branch is one arc of the same parabola, shifted in time and raised so that neighbours
    // meet. For t = 0.5 the second arc gives 7.5625 * (-0.04545)^2 + 0.75, about 0.7656.
    if (t < 1 / 2.75f)
        return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float Ease::apply(Easing easing, float t) {
    // The ends are pinned because the exponential curve alone would start at 2^-10 instead of 0.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (easing) {
        case Easing::ExponentialIn:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Easing::SineIn:
            return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
        case Easing::BounceIn:
            // The bounce out run backwards and upside down: t = 0.5 gives 1 - 0.7656 = 0.2344.
            return 1.0f - bounceTime(1.0f - t);
        case Easing::BounceOut:
            return bounceTime(t);
    }
    return t;
}

Ease::Ease(std::unique_ptr<TimedAction> inner, Easing easing)
    : TimedAction(inner ? inner->seconds() : 0.0f), inner_(std::move(inner)), easing_(easing) {}

void Ease::onStart() {
    if (!inner_)
        return;
    // The target goes in before begin, since an action such as FadeTo reads it when it starts.
    inner_->setTarget(target_);
    inner_->begin();
}

void Ease::update(float t) {
    if (inner_)
        inner_->update(apply(easing_, t));
}

std::unique_ptr<Action> Ease::clone() const {
    std::unique_ptr<TimedAction> copy;
    // The downcast relies on a timed action's clone being a timed action too; release moves
    // ownership into the copy.
    if (inner_)
        copy.reset(static_cast<TimedAction*>(inner_->clone().release()));
    return std::make_unique<Ease>(std::move(copy), easing_);
}

}  // namespace engine
