// Scale interpolation.
#include "platform/engine/ScaleTo.h"

#include "platform/engine/Node.h"

namespace engine {

// Blends each axis on its own from the scale read at the start: from 1 to 3, t = 0.5 gives 2.
void ScaleTo::onStart() {
    fromX_ = target_->scaleX();
    fromY_ = target_->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

}  // namespace engine
