// The fingerprint walk and the tree's construction.
#include "platform/engine/AccessTree.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/KeyboardControl.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchListener.h"

namespace engine {

namespace {

class Mix {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Whether the node takes touches at all, as far as its kind tells (a disabled menu, item or button
// does not).
bool enabledKind(const Node& node) {
    if (const auto* item = dynamic_cast<const MenuItem*>(&node))
        return item->isEnabled();
    if (const auto* button = dynamic_cast<const Button*>(&node))
        return button->isEnabled() && button->isTouchEnabled();
    if (const auto* menu = dynamic_cast<const Menu*>(&node))
        return menu->isEnabled();
    return true;
}

void fingerprintNode(const Node& node, Mix& mix) {
    if (!node.isVisible())
        return;
    const Node* self = &node;
    mix.value(self);
    mix.value(node.position());
    mix.value(node.scaleX());
    mix.value(node.scaleY());
    mix.value(node.rotation3D());
    mix.value(node.contentSize());
    mix.value(node.anchorPoint());
    mix.value(node.opacity() > 0);
    mix.text(node.accessText());
    if (const Accessibility* a = node.accessibility()) {
        mix.value(a);
        mix.text(a->name);
        if (auto label = a->labelledBy.lock())
            mix.text(label->accessText());
    }
    if (!node.touchListeners().empty() || node.accessibility() != nullptr) {
        mix.value(enabledKind(node));
        for (const auto& listener : node.touchListeners())
            mix.value(listener->isEnabled());
    }
    mix.value(node.children().size());
    for (const auto& child : node.children())
        fingerprintNode(*child, mix);
}

// A swallowing listener without a probe takes every touch: a dialog's guard.
bool guardsEverything(const Node& node) {
    for (const auto& listener : node.touchListeners()) {
        if (listener->isEnabled() && listener->onBegan && !listener->probe && listener->swallowsTouches())
            return true;
    }
    return false;
}

bool insideButton(const Node& node) {
    for (const Node* up = node.parent(); up != nullptr; up = up->parent()) {
        const Accessibility* a = up->accessibility();
        if (a != nullptr && a->role == Accessibility::Role::Button)
            return true;
    }
    return false;
}

// True when some of `box` is on the screen and its centre is not cut away by a scroll view.
bool onScreen(const Node& node, const Rect& box, const Director& director) {
    const Vec2 o = director.metrics().visibleOrigin();
    const Size v = director.metrics().visibleSize();
    const bool overlaps =
        box.maxX() > o.x && box.minX() < o.x + v.width && box.maxY() > o.y && box.minY() < o.y + v.height;
    return overlaps && node.isInsideClipping(box.center());
}

}  // namespace

std::uint64_t AccessTree::fingerprint(Director& director) {
    Mix mix;
    Scene* scene = director.runningScene();
    mix.value(scene);
    mix.value(director.isFading());
    mix.value(director.metrics().frameSize());
    Node* focused = director.focusRing();
    mix.value(focused);
    if (scene != nullptr && !director.isFading())
        fingerprintNode(*scene, mix);
    return mix.result();
}

std::string AccessTree::nameOf(const Node& node) {
    const Accessibility* a = node.accessibility();
    if (a == nullptr)
        return std::string(node.accessText());
    if (!a->name.empty())
        return a->name;
    auto label = a->labelledBy.lock();
    return label ? std::string(label->accessText()) : std::string();
}

std::vector<AccessItem> AccessTree::build(Director& director) {
    Scene* scene = director.runningScene();
    if (scene == nullptr || director.isFading())
        return {};
    std::vector<Node*> nodes;
    std::vector<const Node*> labels;
    const TouchDispatcher::Targets targets = director.touchTargets();
    scene->walkVisible([&](Node& n) {
        if (const Accessibility* a = n.accessibility()) {
            if (auto label = a->labelledBy.lock())
                labels.push_back(label.get());
        }
    });
    scene->walkVisible([&](Node& n) {
        if (guardsEverything(n)) {
            nodes.clear();
            return;
        }
        const Accessibility* a = n.accessibility();
        if (a != nullptr && a->role == Accessibility::Role::Button) {
            if (onScreen(n, n.worldBoundingBox(), director) && KeyboardControl::reachable(targets, n) &&
                !nameOf(n).empty())
                nodes.push_back(&n);
            return;
        }
        const bool labelOfButton = std::find(labels.begin(), labels.end(), &n) != labels.end();
        if (!nameOf(n).empty() && !labelOfButton && !insideButton(n) && n.displayedOpacity() > 0 &&
            onScreen(n, n.worldBoundingBox(), director))
            nodes.push_back(&n);
    });
    KeyboardControl::sortReadingOrder(nodes);
    Node* focused = director.focusRing();
    std::vector<AccessItem> items;
    items.reserve(nodes.size());
    for (Node* n : nodes) {
        AccessItem item;
        const Accessibility* a = n->accessibility();
        const bool button = a != nullptr && a->role == Accessibility::Role::Button;
        item.kind = button ? AccessItem::Kind::Button : AccessItem::Kind::Text;
        item.name = nameOf(*n);
        item.box = n->worldBoundingBox();
        item.node = n->weak_from_this();
        item.focused = n == focused;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
