// Front-most-first delivery of single-touch events with claiming and swallowing.
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace engine {

// Gathers listeners in drawing order: children with negative zOrder, then the node's own
// listeners, then the remaining children. The callers read the list backwards to get front-most
// first. An invisible node drops its whole subtree.
void TouchDispatcher::collect(Node& node, std::vector<Claim>& out) const {
    if (!node.isVisible())
        return;
    const auto& children = node.children();
    std::size_t i = 0;
    // The split relies on children being sorted by ascending zOrder. With children at -1, 0 and 2
    // the list runs child -1, this node, child 0, child 2.
    for (; i < children.size() && children[i]->zOrder() < 0; ++i)
        collect(*children[i], out);
    for (const auto& listener : node.touchListeners())
        out.push_back({node.weak_from_this(), listener});
    for (; i < children.size(); ++i)
        collect(*children[i], out);
}

void TouchDispatcher::dispatch(Node& scene, TouchPhase phase, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // Has to come before touch_ is overwritten, because cancelAll hands the old touch to its
        // claimants.
        if (active_)
            cancelAll();
        touch_ = Touch{location, location, location};
        // Stays set even when nobody claims the touch; later events then run over an empty claim
        // list until it ends.
        active_ = true;
        claims_.clear();
        std::vector<Claim> candidates;
        collect(scene, candidates);
        std::reverse(candidates.begin(), candidates.end());
        for (const Claim& c : candidates) {
            // Candidates were gathered before any handler ran, and a handler may remove a node or
            // disable a listener, so each is checked again at its turn. The locked pointers keep
            // both alive through the call.
            auto node = c.node.lock();
            auto listener = c.listener.lock();
            if (!node || !listener || !node->isRunning() || !listener->isEnabled() || !listener->onBegan)
                continue;
            // Called through a copy, so the handler may replace or clear onBegan while it runs.
            auto began = listener->onBegan;
            if (!began(touch_))
                continue;
            claims_.push_back(c);
            if (listener->swallowsTouches())
                break;
        }
        return;
    }
    if (!active_)
        return;
    // Order matters: a touch begun at (10,10) and moved to (14,10) reports previous (10,10),
    // location (14,10) and startLocation still (10,10).
    touch_.previous = touch_.location;
    touch_.location = location;
    // Iterates over a copy, since a handler may start or cancel a touch and so change claims_.
    std::vector<Claim> claims = claims_;
    // The touch is closed before its handlers run, so one that calls cancelAll does not send
    // claimants a second ending.
    if (phase != TouchPhase::Moved) {
        active_ = false;
        claims_.clear();
    }
    for (const Claim& c : claims) {
        auto node = c.node.lock();
        auto listener = c.listener.lock();
        // Unlike at the began, isRunning and isEnabled are not asked: a claimant disabled
        // mid-touch still gets its moves and its end.
        if (!node || !listener)
            continue;
        auto& handler = phase == TouchPhase::Moved   ? listener->onMoved
                        : phase == TouchPhase::Ended ? listener->onEnded
                                                     : listener->onCancelled;
        auto fn = handler;
        if (fn)
            fn(touch_);
    }
}

TouchDispatcher::Targets TouchDispatcher::targets(Node& scene) const {
    std::vector<Claim> candidates;
    collect(scene, candidates);
    Targets out;
    out.entries_.reserve(candidates.size());
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto node = it->node.lock();
        auto listener = it->listener.lock();
        if (!node || !listener || !node->isRunning() || !listener->isEnabled() || !listener->onBegan)
            continue;
        // Plain pointers, not owners: the locks taken above end with this iteration.
        out.entries_.push_back({node.get(), listener.get(), Rect(), false});
    }
    return out;
}

Node* TouchDispatcher::Targets::receiver(const Entry& e, Vec2 location) {
    if (!e.listener->probe)
        return e.node;
    if (e.listener->probesWithinNode()) {
        // The box is computed at the first question and reused, so many points cost one
        // worldBoundingBox call per entry.
        if (!e.boxKnown) {
            e.box = e.node->worldBoundingBox();
            e.boxKnown = true;
        }
        if (!e.box.contains(location))
            return nullptr;
    }
    return e.listener->probe(location);
}

std::vector<Node*> TouchDispatcher::Targets::receiversAt(Vec2 location) const {
    std::vector<Node*> out;
    for (const Entry& e : entries_) {
        Node* receiver = Targets::receiver(e, location);
        if (receiver == nullptr)
            continue;
        out.push_back(receiver);
        if (e.listener->swallowsTouches())
            break;
    }
    return out;
}

bool TouchDispatcher::Targets::reaches(Vec2 location, const Node& node) const {
    for (const Entry& e : entries_) {
        Node* receiver = Targets::receiver(e, location);
        // Compared before the swallow test, because a swallowing listener is itself reached.
        if (receiver == &node)
            return true;
        if (receiver != nullptr && e.listener->swallowsTouches())
            return false;
    }
    return false;
}

std::vector<Node*> TouchDispatcher::receiversAt(Node& scene, Vec2 location) const {
    return targets(scene).receiversAt(location);
}

void TouchDispatcher::cancelAll() {
    if (!active_)
        return;
    // State is emptied before any handler is called, so a nested cancelAll returns at once.
    std::vector<Claim> claims = std::move(claims_);
    claims_.clear();
    active_ = false;
    for (const Claim& c : claims) {
        auto node = c.node.lock();
        auto listener = c.listener.lock();
        if (node && listener && listener->onCancelled) {
            auto fn = listener->onCancelled;
            fn(touch_);
        }
    }
}

void TouchDispatcher::reset() {
    active_ = false;
    claims_.clear();
}

}  // namespace engine
