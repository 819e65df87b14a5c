// What a sequence and a spawn share: a list of child actions they own, restarted and copied together.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Action.h"

namespace engine {

class CompositeAction : public Action {
public:
    // Restarts the composite and every child.
    void restart() override;

protected:
    // Takes the children in order; null entries are dropped.
    explicit CompositeAction(std::vector<std::unique_ptr<Action>> children);
    // Fresh copies of the children, for clone().
    std::vector<std::unique_ptr<Action>> cloneChildren() const;
    // Binds `child` to the composite's target and starts it without taking a frame, unless it has started.
    void startChild(Action& child);

    std::vector<std::unique_ptr<Action>> children_;
};

}  // namespace engine
