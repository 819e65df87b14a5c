// Parts side by side, each advanced once per frame until it is done.
#include "platform/engine/Spawn.h"

#include <algorithm>

namespace engine {

// Starts all its children together in settle, then advances the unfinished ones in each onStep, so
// the longest child decides when the whole is done.
Spawn::Spawn(std::vector<std::unique_ptr<Action>> parts) : CompositeAction(std::move(parts)) {}

bool Spawn::isDone() const {
    // With no children all_of is true, so an empty spawn is done as soon as it has started.
    return hasStarted() &&
           std::all_of(children_.begin(), children_.end(), [](const auto& p) { return p->isDone(); });
}

int Spawn::frames() const {
    int longest = 0;
    for (const auto& p : children_) {
        if (p->frames() < 0)
            return -1;
        longest = std::max(longest, p->frames());
    }
    return longest;
}

std::unique_ptr<Action> Spawn::clone() const {
    return std::make_unique<Spawn>(cloneChildren());
}

void Spawn::settle() {
    for (auto& p : children_)
        startChild(*p);
}

void Spawn::onStep() {
    for (auto& p : children_) {
        // Shorter parts that have ended are left alone while the others run on.
        if (!p->isDone())
            p->advance();
    }
}

}  // namespace engine
