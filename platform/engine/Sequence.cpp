// Steps one after another, instant steps riding on the frame in which the step before them ends.
#include "platform/engine/Sequence.h"

namespace engine {

Sequence::Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {
    std::erase_if(steps_, [](const auto& s) { return s == nullptr; });
}

bool Sequence::isDone() const {
    return hasStarted() && current_ >= steps_.size();
}

int Sequence::frames() const {
    int total = 0;
    for (const auto& s : steps_) {
        if (s->frames() < 0)
            return -1;
        total += s->frames();
    }
    return total;
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    for (const auto& s : steps_)
        copies.push_back(s->clone());
    return std::make_unique<Sequence>(std::move(copies));
}

void Sequence::restart() {
    Action::restart();
    current_ = 0;
    for (auto& s : steps_)
        s->restart();
}

void Sequence::settle() {
    while (current_ < steps_.size()) {
        Action& step = *steps_[current_];
        if (!step.hasStarted()) {
            step.setTarget(target_);
            step.startNow();
        }
        if (!step.isDone())
            return;
        ++current_;
    }
}

void Sequence::onStep() {
    if (current_ >= steps_.size())
        return;
    steps_[current_]->advance();
    if (steps_[current_]->isDone()) {
        ++current_;
        settle();
    }
}

}  // namespace engine
