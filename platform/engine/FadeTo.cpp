// Opacity interpolation.
#include "platform/engine/FadeTo.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

// Blends a node's opacity from the value captured at the start towards the target, so onStart must
// run before update.
void FadeTo::onStart() {
    from_ = target_->opacity();
}

void FadeTo::update(float t) {
    float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Clamping comes before the narrowing cast, so progress beyond [0, 1] cannot wrap round; 127.5
    // rounds to 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

}  // namespace engine
