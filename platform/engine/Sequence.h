// Runs actions one after another. An action that takes no frames runs in the same frame as the one before
// it ends; the next timed one starts in the following frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/CompositeAction.h"

namespace engine {

class Sequence : public CompositeAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps);
    bool isDone() const override;
    int frames() const override;
    std::unique_ptr<Action> clone() const override;
    void restart() override;

protected:
    void settle() override;
    void onStep() override;

private:
    std::size_t current_ = 0;
};

}  // namespace engine
