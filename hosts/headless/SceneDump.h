// The running scene as the driver's `dump` prints it, and the walk that selectors match against.
#pragma once

#include <functional>

#include "platform/engine/Json.h"
#include "platform/engine/Node.h"

namespace headless {

class SceneDump {
public:
    // One node and its subtree: type, tag, z, placement, look, world box, actions, the node's own fields
    // and its children in drawing order.
    static engine::Json describe(const engine::Node& node);
    // The `dump` line: frame, visible origin and size, and the running (incoming) scene, or null.
    static engine::Json frame();
    // Visits the nodes whose whole ancestor chain is visible, in drawing order (back to front).
    static void forEachVisible(engine::Node& root, const std::function<void(engine::Node&)>& fn);
};

}  // namespace headless
