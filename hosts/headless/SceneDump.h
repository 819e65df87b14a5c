// The running scene as the driver's `dump` prints it, and the walk that selectors match against.
#pragma once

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
};

}  // namespace headless
