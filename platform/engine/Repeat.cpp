// Rounds of one action; each round restarts it from the target's state at that moment.
#include "platform/engine/Repeat.h"

#include "platform/engine/Director.h"

namespace engine {

Repeat::Repeat(std::unique_ptr<Action> inner, int times)
    : inner_(std::move(inner)), times_(inner_ ? times : 0) {}

bool Repeat::isDone() const {
    return hasStarted() && times_ >= 0 && rounds_ >= times_;
}

int Repeat::frames() const {
    if (times_ < 0)
        return -1;
    if (!inner_)
        return 0;
    int one = inner_->frames();
    return one < 0 ? -1 : one * times_;
}

std::unique_ptr<Action> Repeat::clone() const {
    return std::make_unique<Repeat>(inner_ ? inner_->clone() : nullptr, times_);
}

void Repeat::restart() {
    Action::restart();
    rounds_ = 0;
    if (inner_)
        inner_->restart();
}

void Repeat::settle() {
    while (!isDone()) {
        if (!inner_->hasStarted()) {
            inner_->setTarget(target_);
            inner_->startNow();
        }
        if (!inner_->isDone())
            return;
        ++rounds_;
        lastRoundFrame_ = Director::shared().frame();
        if (isDone())
            return;
        // An endless repeat of a round without frames runs one round per frame.
        if (times_ < 0 && inner_->frames() == 0)
            return;
        inner_->restart();
    }
}

void Repeat::onStep() {
    if (inner_->isDone()) {
        if (lastRoundFrame_ == Director::shared().frame())
            return;
        inner_->restart();
    }
    if (inner_->hasStarted())
        inner_->advance();
    settle();
}

}  // namespace engine
