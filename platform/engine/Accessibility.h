// What a node tells keyboard users and screen readers about itself: the name read out for it, whether it
// is a button, and the keys that press it. A node owns its annotation; a node without one is, for them,
// just its text (a label) or nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Key.h"

namespace engine {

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
};

}  // namespace engine
