// A full-screen container: content size of the design area, anchored at its bottom-left corner.
// Every screen derives from it.
#pragma once

#include <memory>

#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    // Sets the full-screen size; derived screens call it first from their own init.
    bool init();
    std::string typeName() const override { return "Layer"; }
};

}  // namespace engine
