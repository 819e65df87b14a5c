// The root of a node tree that the director runs; its space is the world (design points).
#pragma once

#include <memory>

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    // An empty scene as large as the design area, or null.
    static std::shared_ptr<Scene> create();
    bool init();
    std::string typeName() const override { return "Scene"; }
};

}  // namespace engine
