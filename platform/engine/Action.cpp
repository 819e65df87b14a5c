// Frame counting shared by every action.
#include "platform/engine/Action.h"

#include <cmath>

namespace engine {

int Action::framesFor(float seconds) {
    if (!(seconds > 0))
        return 0;
    // A small tolerance so that 0.1 s (not exact in binary) is 6 frames, not 7.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4));
}

void Action::startNow() {
    started_ = true;
    onStart();
    settle();
}

void Action::advance() {
    if (!started_) {
        startNow();
        if (isDone())
            return;
    }
    if (!isDone())
        onStep();
}

}  // namespace engine
