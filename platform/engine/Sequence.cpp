// Steps one after another, instant steps riding on the frame in which the step before them ends.
#include "platform/engine/Sequence.h"

namespace engine {

// Runs its children in order by keeping the index of the current one; settle starts steps and
// passes over those already done, and onStep advances the current one.
Sequence::Sequence(std::vector<std::unique_ptr<Action>> steps) : CompositeAction(std::move(steps)) {}

bool Sequence::isDone() const {
    return hasStarted() && current_ >= children_.size();
}

int Sequence::frames() const {
    int total = 0;
    for (const auto& s : children_) {
        // One endless step makes the whole sequence endless.
        if (s->frames() < 0)
            return -1;
        total += s->frames();
    }
    return total;
}

std::unique_ptr<Action> Sequence::clone() const {
    return std::make_unique<Sequence>(cloneChildren());
}

void Sequence::restart() {
    CompositeAction::restart();
    current_ = 0;
}

void Sequence::settle() {
    while (current_ < children_.size()) {
        Action& step = *children_[current_];
        startChild(step);
        // A step that still needs frames ends the loop and waits for onStep.
        if (!step.isDone())
            return;
        ++current_;
    }
}

void Sequence::onStep() {
    if (current_ >= children_.size())
        return;
    children_[current_]->advance();
    if (children_[current_]->isDone()) {
        ++current_;
        // The next step is started here but not advanced, so a timed one makes its first move in
        // the following frame.
        settle();
    }
}

}  // namespace engine
