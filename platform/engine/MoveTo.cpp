// Position interpolation.
#include "platform/engine/MoveTo.h"

#include "platform/engine/Node.h"

namespace engine {

// update interpolates from the position captured here: 10 to 20 at t = 0.25 gives 12.5.
void MoveTo::onStart() {
    from_ = target_->position();
}

void MoveTo::update(float t) {
    target_->setPosition(from_ + (to_ - from_) * t);
}

}  // namespace engine
