// Runs actions side by side; done when all are.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Action.h"

namespace engine {

class Spawn : public Action {
public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> parts);
    bool isDone() const override;
    int frames() const override;
    std::unique_ptr<Action> clone() const override;
    void restart() override;

protected:
    void settle() override;
    void onStep() override;

private:
    std::vector<std::unique_ptr<Action>> parts_;
};

}  // namespace engine
