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

// A running 64-bit FNV-1a hash. Each byte is xored in before the multiplication, so the result
// depends on the order of the calls as well as on the values. The unsigned product wraps by
// design.
class Mix {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    // Hashes the object's own bytes, so a pointer counts by address and not by what it points to.
    // Use it only with plain types that have no padding, whose bytes could differ between equal
    // values.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        // The length goes in first to keep neighbouring texts apart: "ab" then "c" hashes
        // differently from "a" then "bc".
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

// Mixes in, depth first, what the Collector's walk and nameOf read of a node. A property they
// newly depend on has to be added here too, or its change would leave the fingerprint, and so the
// old tree, as it was.
void fingerprintNode(const Node& node, Mix& mix) {
    // A hidden node adds nothing, and its subtree is skipped; showing it again adds their values
    // and so changes the result.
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
    // Only whether the opacity is zero matters to the tree, so a change from 200 to 100 causes no
    // rebuild while one from 1 to 0 does.
    mix.value(node.opacity() > 0);
    mix.text(node.accessText());
    if (const Accessibility* a = node.accessibility()) {
        mix.value(a);
        mix.text(a->name);
        // The label's text is mixed in here as well, because it can name this node even when the
        // label itself is hidden and skipped by the walk.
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

bool isButton(const Node& node) {
    const Accessibility* a = node.accessibility();
    return a != nullptr && a->role == Accessibility::Role::Button;
}

// One walk over the visible tree in drawing order, carrying each node's world transform and the clip of
// its scroll-view ancestors, so that no node's place is computed twice.
class Collector {
public:
    explicit Collector(Director& director) : targets_(director.touchTargets()) {
        const Metrics shown = director.shownMetrics();
        const Vec2 o = shown.visibleOrigin();
        const Size v = shown.visibleSize();
        screen_ = Rect(o, v);
    }
    // Visits children with a negative z-order, then the node, then the rest, which relies on the
    // children being sorted by z-order. The order decides what a guard removes: its child at z -1
    // is already collected and is dropped, its child at z 0 comes later and stays.
    void walk(Node& node, const Transform& parentWorld, const Rect* clip, bool inButton) {
        if (!node.isVisible())
            return;
        const Transform world = parentWorld * node.nodeToParent();
        const Rect box = world.applyToRect(Rect({0, 0}, node.contentSize()));
        Rect inner;
        const Rect* childClip = clip;
        if (node.clipsChildren()) {
            // Nested scroll views narrow the clip step by step. The node itself is still tested
            // against its ancestors' clip; only its children get the narrower one.
            inner = clip != nullptr ? clip->intersection(box) : box;
            childClip = &inner;
        }
        const bool childInButton = inButton || isButton(node);
        const auto& children = node.children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->zOrder() < 0; ++i)
            walk(*children[i], world, childClip, childInButton);
        visit(node, box, clip, inButton);
        for (; i < children.size(); ++i)
            walk(*children[i], world, childClip, childInButton);
    }
    // What the walk found, in drawing order; labels that name a button are left to the button.
    std::vector<KeyboardControl::Placed> found() {
        // Filtered only once the walk is over, since a label may be drawn before the button that
        // names it. The list is moved out, so call this once per collector.
        std::erase_if(found_, [this](const KeyboardControl::Placed& p) {
            return std::find(labels_.begin(), labels_.end(), p.node) != labels_.end();
        });
        return std::move(found_);
    }

private:
    // Some of the box on the screen, and its centre not cut away by a scroll view.
    bool shown(const Rect& box, const Rect* clip) const {
        // The comparisons are strict: a box that merely touches the screen's edge does not count
        // as shown.
        const bool overlaps = box.maxX() > screen_.minX() && box.minX() < screen_.maxX() &&
                              box.maxY() > screen_.minY() && box.minY() < screen_.maxY();
        return overlaps && (clip == nullptr || clip->contains(box.center()));
    }
    void visit(Node& node, const Rect& box, const Rect* clip, bool inButton) {
        if (guardsEverything(node)) {
            // Everything collected so far is drawn beneath the guard, so it goes; nodes drawn
            // later are still added.
            found_.clear();
            return;
        }
        if (isButton(node)) {
            if (auto label = node.accessibility()->labelledBy.lock())
                labels_.push_back(label.get());
            if (shown(box, clip) && targets_.reaches(box.center(), node) && !AccessTree::nameOf(node).empty())
                found_.push_back({&node, box});
            return;
        }
        // Text inside a button is left out, while a button nested in another was already handled
        // above.
        if (inButton || node.displayedOpacity() == 0 || !shown(box, clip))
            return;
        if (!AccessTree::nameOf(node).empty())
            found_.push_back({&node, box});
    }

    TouchDispatcher::Targets targets_;
    std::vector<const Node*> labels_;
    Rect screen_;
    std::vector<KeyboardControl::Placed> found_;
};

}  // namespace

std::uint64_t AccessTree::fingerprint(Director& director) {
    Mix mix;
    Scene* scene = director.runningScene();
    mix.value(scene);
    mix.value(director.isFading());
    mix.value(director.metrics().frameSize());
    Node* focused = director.focusRing();
    mix.value(focused);
    // During a fade build returns an empty tree, so the nodes are not walked and their movement
    // does not alter the value.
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
    Collector collector(director);
    collector.walk(*scene, Transform(), nullptr, false);
    std::vector<KeyboardControl::Placed> found = collector.found();
    // Sorting has to wait until here, because guards work on drawing order.
    KeyboardControl::sortReadingOrder(found);
    Node* focused = director.focusRing();
    std::vector<AccessItem> items;
    items.reserve(found.size());
    for (const auto& [n, box] : found) {
        AccessItem item;
        item.kind = isButton(*n) ? AccessItem::Kind::Button : AccessItem::Kind::Text;
        item.name = nameOf(*n);
        item.box = box;
        // A weak reference, so a kept tree does not prolong the node's life; lock it before use.
        item.node = n->weak_from_this();
        item.focused = n == focused;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
