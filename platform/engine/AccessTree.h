// What a screen reader is given of the running scene: its texts and the buttons a touch can reach, in
// reading order, each with its box on the screen; and a fingerprint cheap enough to take every frame, so
// that the tree is built again only when something it shows may have changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"

namespace engine {

class Director;
class Node;

struct AccessItem {
    enum class Kind { Text, Button };
    Kind kind = Kind::Text;
    // The text shown, or the button's accessible name.
    std::string name;
    // The node's box in world points.
    Rect box;
    // The node itself (a button: what a press from the reader presses).
    std::weak_ptr<Node> node;
    // The button holds the keyboard's focus.
    bool focused = false;
};

class AccessTree {
public:
    // A number that changes whenever the tree built now could differ from the last one: node placement,
    // texts, annotations, which buttons and listeners are enabled, the focus, the fade and the metrics.
    static std::uint64_t fingerprint(Director& director);
    // The tree of the running scene (empty while a fade runs): every visible label's text and every
    // annotated text on the screen, outside annotated buttons, and every annotated button on the screen that
    // a touch can reach; what lies behind a guard that takes every touch (a dialog) is left out.
    static std::vector<AccessItem> build(Director& director);
    // What a screen reader reads for `node`: its annotation's name (or the text of the node it is labelled
    // by), else the text it shows.
    static std::string nameOf(const Node& node);
};

}  // namespace engine
