// Rotation by a fixed amount about each axis.
#include "platform/engine/RotateBy.h"

namespace engine {

void RotateBy::onStart() {
    from_ = target_->rotation3D();
}

void RotateBy::update(float t) {
    target_->setRotation3D({from_.x + delta_.x * t, from_.y + delta_.y * t, from_.z + delta_.z * t});
}

}  // namespace engine
