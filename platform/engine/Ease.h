// Reshapes the progress of a timed action: exponential in, sine in, bounce in, bounce out.
#pragma once

#include <memory>

#include "platform/engine/TimedAction.h"

namespace engine {

enum class Easing { ExponentialIn, SineIn, BounceIn, BounceOut };

class Ease : public TimedAction {
public:
    Ease(std::unique_ptr<TimedAction> inner, Easing easing);
    // The eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1.
    static float apply(Easing easing, float t);
    void update(float t) override;
    std::unique_ptr<Action> clone() const override;

protected:
    void onStart() override;

private:
    std::unique_ptr<TimedAction> inner_;
    Easing easing_;
};

}  // namespace engine
