// Ownership, restart and copying of a composite's children.
#include "platform/engine/CompositeAction.h"

namespace engine {

// Holds the children for composites, which run them through startChild. Null entries are removed
// here, so the loops below can dereference freely.
CompositeAction::CompositeAction(std::vector<std::unique_ptr<Action>> children)
    : children_(std::move(children)) {
    std::erase_if(children_, [](const auto& c) { return c == nullptr; });
}

void CompositeAction::restart() {
    Action::restart();
    for (auto& c : children_)
        c->restart();
}

std::vector<std::unique_ptr<Action>> CompositeAction::cloneChildren() const {
    std::vector<std::unique_ptr<Action>> copies;
    copies.reserve(children_.size());
    for (const auto& c : children_)
        copies.push_back(c->clone());
    return copies;
}

void CompositeAction::startChild(Action& child) {
    if (child.hasStarted())
        return;
    // The target must be bound first, since starting may read its state or run instant steps on
    // it.
    child.setTarget(target_);
    child.startNow();
}

}  // namespace engine
