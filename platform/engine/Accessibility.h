// What a node tells keyboard users and screen readers about itself: the name read out for it, whether it
// is a button, and the keys that press it. A node owns its annotation; a node without one is, for them,
// just its text (a label) or nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Key.h"

namespace engine {

class Node;

struct Accessibility {
    enum class Role {
        Button,  // pressed by its keys, by Enter or Space when focused, and from the mirror
        Text,    // read out, never pressed
    };
    // The name a screen reader reads; for a button, what pressing it does.
    std::string name;
    Role role = Role::Button;
    // The keys that press the button while a touch at its centre would reach it.
    std::vector<Key> keys;
    // When set and `name` is empty, the name is the text this node shows now (a label beside the button
    // that the screen rewrites); that label is then not read out a second time on its own.
    std::weak_ptr<Node> labelledBy;
};

}  // namespace engine
