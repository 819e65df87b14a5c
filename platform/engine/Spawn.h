// Runs actions side by side; done when all are.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/CompositeAction.h"

namespace engine {

class Spawn : public CompositeAction {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> parts);
    bool isDone() const override;
    int frames() const override;
    std::unique_ptr<Action> clone() const override;

protected:
    void settle() override;
    void onStep() override;
};

}  // namespace engine
