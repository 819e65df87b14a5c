// Keyboard play over the screen's own buttons: a key presses the button bound to it, Tab and Shift+Tab
// move a focus through the buttons in reading order and Enter or Space presses the focused one, the
// scroll keys scroll a list that asked for them. A button counts only while a touch at its centre would
// reach it (visible, enabled, not covered by a guard or a dialog); the press itself is a tap there,
// delivered by the director, so the button's own handler, sound and records follow.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Key.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Node;

class KeyboardControl {
public:
    // The point a touch must land on to press `node`: the centre of its world box.
    static Vec2 pressPoint(const Node& node);
    // True when a touch beginning at the centre of `node` would act on it now.
    static bool reachable(Node& scene, const TouchDispatcher& touches, const Node& node);
    // The same, asked of listeners gathered once.
    static bool reachable(const TouchDispatcher::Targets& targets, const Node& node);
    // The annotated buttons of `scene` a touch can reach now, in reading order.
    static std::vector<Node*> focusOrder(Node& scene, const TouchDispatcher& touches);
    // Sorts `nodes` into reading order by their world boxes: rows from the top (a node whose centre lies
    // within the height of a row's first node joins that row), left to right within a row.
    static void sortReadingOrder(std::vector<Node*>& nodes);
    // A node with its world box, taken once.
    struct Placed {
        Node* node;
        Rect box;
    };
    // The same order over boxes already known.
    static void sortReadingOrder(std::vector<Placed>& placed);

    // Carries out `press` on `scene`: Tab moves the focus, a scroll key scrolls; returns the button to
    // press (the focused one for Enter and Space, else the front-most reachable one bound to the key), or
    // null when the key presses nothing.
    Node* handle(Node& scene, const TouchDispatcher& touches, KeyPress press);
    // The focused button, while it exists and a touch can reach it; null otherwise.
    Node* focused(Node& scene, const TouchDispatcher& touches) const;
    // A touch came: the focus ring stays hidden until the next key press.
    void touched() { ringShown_ = false; }
    // True from a key press until the next touch.
    bool ringShown() const { return ringShown_; }
    // Forgets the focus and hides the ring.
    void reset();

private:
    std::weak_ptr<Node> focus_;
    bool ringShown_ = false;
};

}  // namespace engine
