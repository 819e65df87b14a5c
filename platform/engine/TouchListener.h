// A single-touch listener owned by a node: it is offered each new touch front-most node first; returning
// true from onBegan claims the touch (and with swallowing on, nothing behind it sees the touch).
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Touch.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Node;

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    // Returns true to claim the touch; an unset handler claims nothing.
    std::function<bool(const Touch&)> onBegan;
    // Delivered only for a claimed touch.
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // Asked without delivering anything: the node a touch beginning at the world point would act on, or
    // null when this listener would not claim it. A listener without a probe counts as claiming every
    // touch for its own node (a guard that takes the whole screen).
    std::function<Node*(Vec2)> probe;

    // With swallowing on (the default), a claimed touch is not offered to listeners behind this one.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool swallowsTouches() const { return swallow_; }
    // Marks the probe as answering only for points inside its node's content box (a button's), so that a
    // question about a point outside that box need not ask it.
    void setProbeWithinNode(bool on) { probeWithinNode_ = on; }
    bool probesWithinNode() const { return probeWithinNode_; }
    // A disabled listener is skipped.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = true;
    bool probeWithinNode_ = false;
    bool enabled_ = true;
};

}  // namespace engine
