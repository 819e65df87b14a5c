// The show and hide steps.
#include "platform/engine/SetVisible.h"

#include "platform/engine/Node.h"

namespace engine {

void SetVisible::restart() {
    Action::restart();
    done_ = false;
}

void SetVisible::settle() {
    done_ = true;
    target_->setVisible(visible_);
}

}  // namespace engine
