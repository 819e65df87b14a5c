// The call-back step.
#include "platform/engine/CallFunc.h"

namespace engine {

void CallFunc::restart() {
    Action::restart();
    done_ = false;
}

void CallFunc::settle() {
    if (done_)
        return;
    done_ = true;
    // The function may stop this very action (or all of its node's): copy it first.
    auto fn = fn_;
    if (fn)
        fn();
}

}  // namespace engine
