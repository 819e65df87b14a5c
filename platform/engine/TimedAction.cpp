// Progress of a timed action in whole frames.
#include "platform/engine/TimedAction.h"

namespace engine {

void TimedAction::restart() {
    Action::restart();
    elapsed_ = 0;
}

void TimedAction::settle() {
    if (frames_ == 0)
        update(1.0f);
}

void TimedAction::onStep() {
    ++elapsed_;
    update(static_cast<float>(elapsed_) / static_cast<float>(frames_));
}

}  // namespace engine
