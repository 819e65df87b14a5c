// Finding what a key acts on: reachability through the touch listeners' probes, reading order, the
// focus, the bound keys and the lists that scroll by key.
#include "platform/engine/KeyboardControl.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

namespace {

// Turns key presses into focus moves, list scrolling or a button for the caller to press.
// Candidates come from walking the visible scene, and each is tested by asking which touch
// listeners would act at its centre. The focus and the ring flag are the only state kept between
// presses; order and reachability are worked out anew each time, so they follow the scene as it
// changes.
bool isButton(const Node& node) {
    const Accessibility* a = node.accessibility();
    return a != nullptr && a->role == Accessibility::Role::Button;
}

// Climbs the parent links; the root counts as part of its own subtree, and a null node belongs to
// none.
bool inSubtree(const Node* node, const Node& root) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &root)
            return true;
    }
    return false;
}

// A scroll view's window is reached when whatever a touch at its centre would act on belongs to it.
bool scrollReachable(Node& scene, const TouchDispatcher& touches, ScrollView& view) {
    // One receiver outside the view, such as something covering it, is enough to refuse. With no
    // receivers at all the answer is true.
    for (Node* receiver : touches.receiversAt(scene, KeyboardControl::pressPoint(view))) {
        if (!inSubtree(receiver, view))
            return false;
    }
    return true;
}

// The default stands for End but takes other keys too, so callers must check isScrollKey first.
ScrollView::KeyStep scrollStepOf(Key key) {
    switch (key) {
        case Key::Up:
            return ScrollView::KeyStep::LineUp;
        case Key::Down:
            return ScrollView::KeyStep::LineDown;
        case Key::PageUp:
            return ScrollView::KeyStep::PageUp;
        case Key::PageDown:
            return ScrollView::KeyStep::PageDown;
        case Key::Home:
            return ScrollView::KeyStep::Top;
        default:
            return ScrollView::KeyStep::Bottom;
    }
}

bool isScrollKey(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::PageUp || key == Key::PageDown ||
           key == Key::Home || key == Key::End;
}

}  // namespace

Vec2 KeyboardControl::pressPoint(const Node& node) {
    return node.worldBoundingBox().center();
}

// Gathers the listeners for a single question; loops over many nodes should gather once and use
// the other overload.
bool KeyboardControl::reachable(Node& scene, const TouchDispatcher& touches, const Node& node) {
    return reachable(touches.targets(scene), node);
}

bool KeyboardControl::reachable(const TouchDispatcher::Targets& targets, const Node& node) {
    if (!node.isRunning() || !node.isVisibleInTree())
        return false;
    return targets.reaches(pressPoint(node), node);
}

std::vector<Node*> KeyboardControl::focusOrder(Node& scene, const TouchDispatcher& touches) {
    std::vector<Node*> buttons;
    // Gathered once for the whole walk, rather than again for each button.
    const TouchDispatcher::Targets targets = touches.targets(scene);
    scene.walkVisible([&](Node& n) {
        if (isButton(n) && reachable(targets, n))
            buttons.push_back(&n);
    });
    sortReadingOrder(buttons);
    return buttons;
}

void KeyboardControl::sortReadingOrder(std::vector<Node*>& nodes) {
    // Boxes are computed up front so that the comparisons do not recompute them.
    std::vector<Placed> placed;
    placed.reserve(nodes.size());
    for (Node* n : nodes)
        placed.push_back({n, n->worldBoundingBox()});
    sortReadingOrder(placed);
    nodes.clear();
    for (const Placed& p : placed)
        nodes.push_back(p.node);
}

void KeyboardControl::sortReadingOrder(std::vector<Placed>& placed) {
    // World y grows upwards, so the largest top edge comes first; equal tops keep their incoming
    // order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.box.maxY() > b.box.maxY(); });
    std::vector<Placed> ordered;
    ordered.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size();) {
        // The row's limits stay those of its first box and do not widen as others join. If it
        // spans y 100 to 140, a box centred at 110 joins, while one centred at 95 closes the row
        // and starts the next.
        const Rect first = placed[i].box;
        std::size_t end = i + 1;
        while (end < placed.size()) {
            const float y = placed[end].box.center().y;
            if (y < first.minY() || y > first.maxY())
                break;
            ++end;
        }
        const auto from = placed.begin() + static_cast<std::ptrdiff_t>(i);
        const auto to = placed.begin() + static_cast<std::ptrdiff_t>(end);
        // Only the boxes of this row are reordered; stability keeps those with equal centres in
        // top-edge order.
        std::stable_sort(
            from, to, [](const Placed& a, const Placed& b) { return a.box.center().x < b.box.center().x; });
        ordered.insert(ordered.end(), from, to);
        i = end;
    }
    placed = std::move(ordered);
}

Node* KeyboardControl::focused(Node& scene, const TouchDispatcher& touches) const {
    // An expired node yields null. One that is merely unreachable also yields null but stays
    // remembered, so its focus returns once a touch can reach it again.
    auto node = focus_.lock();
    if (!node || !reachable(scene, touches, *node))
        return nullptr;
    return node.get();
}

Node* KeyboardControl::handle(Node& scene, const TouchDispatcher& touches, KeyPress press) {
    // Set before the key is looked at, so even a key that does nothing shows the ring.
    ringShown_ = true;
    if (press.key == Key::Tab) {
        auto order = focusOrder(scene, touches);
        if (order.empty()) {
            focus_.reset();
            return nullptr;
        }
        // Without a usable focus the search is for null, which is never in the list, so Tab starts
        // at the first button and Shift+Tab at the last.
        auto at = std::find(order.begin(), order.end(), focused(scene, touches));
        std::size_t next = 0;
        if (at != order.end()) {
            const auto i = static_cast<std::size_t>(at - order.begin());
            // Adding the size before subtracting keeps the unsigned index from wrapping below
            // zero: with three buttons, Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2.
            next = press.shift ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
        } else if (press.shift) {
            next = order.size() - 1;
        }
        // A weak reference, so the focus does not keep a removed button alive.
        focus_ = order[next]->weak_from_this();
        return nullptr;
    }
    if (press.key == Key::Enter || press.key == Key::Space) {
        // With nothing focused, Enter and Space fall through to the bound buttons below.
        if (Node* node = focused(scene, touches))
            return node;
    }
    if (isScrollKey(press.key)) {
        ScrollView* front = nullptr;
        scene.walkVisible([&](Node& n) {
            auto* view = dynamic_cast<ScrollView*>(&n);
            // Later matches overwrite earlier ones, so the last view in walk order scrolls, and
            // only after the walk has ended.
            if (view && view->isKeyScrollEnabled() && scrollReachable(scene, touches, *view))
                front = view;
        });
        if (front)
            front->scrollByKey(scrollStepOf(press.key));
        // Returns even when no list was found, so a scroll key bound to a button never presses it.
        return nullptr;
    }
    Node* bound = nullptr;
    const TouchDispatcher::Targets targets = touches.targets(scene);
    scene.walkVisible([&](Node& n) {
        if (!isButton(n))
            return;
        const auto& keys = n.accessibility()->keys;
        // The binding is checked first, so reachability is asked only of buttons that list this
        // key.
        if (std::find(keys.begin(), keys.end(), press.key) != keys.end() && reachable(targets, n))
            bound = &n;
    });
    return bound;
}

// Goes further than touched, which hides the ring but keeps the focus for the next key.
void KeyboardControl::reset() {
    focus_.reset();
    ringShown_ = false;
}

}  // namespace engine
