// Parts side by side, each advanced once per frame until it is done.
#include "platform/engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(std::vector<std::unique_ptr<Action>> parts) : parts_(std::move(parts)) {
    std::erase_if(parts_, [](const auto& p) { return p == nullptr; });
}

bool Spawn::isDone() const {
    return hasStarted() &&
           std::all_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->isDone(); });
}

int Spawn::frames() const {
    int longest = 0;
    for (const auto& p : parts_) {
        if (p->frames() < 0)
            return -1;
        longest = std::max(longest, p->frames());
    }
    return longest;
}

std::unique_ptr<Action> Spawn::clone() const {
    std::vector<std::unique_ptr<Action>> copies;
    for (const auto& p : parts_)
        copies.push_back(p->clone());
    return std::make_unique<Spawn>(std::move(copies));
}

void Spawn::restart() {
    Action::restart();
    for (auto& p : parts_)
        p->restart();
}

void Spawn::settle() {
    for (auto& p : parts_) {
        if (!p->hasStarted()) {
            p->setTarget(target_);
            p->startNow();
        }
    }
}

void Spawn::onStep() {
    for (auto& p : parts_) {
        if (!p->isDone())
            p->advance();
    }
}

}  // namespace engine
