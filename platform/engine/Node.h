// The scene-graph node: placement, look, children in drawing order, and the actions, timers and touch
// listeners that belong to it. A parent owns its children; every other holder keeps a plain pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Accessibility.h"
#include "platform/engine/Color.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Json.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Size.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Action;
class TouchListener;

// Rotation about the three axes in degrees (y is the vertical axis).
struct Rotation3D {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    // Tag of a node that has none.
    static constexpr int kNoTag = -1;
    // Distance of the camera in front of the screen, in points, for nodes turned about x or y.
    static constexpr float kEyeDistance = 400.0f;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A plain node, or null when its initialisation fails.
    static std::shared_ptr<Node> create();
    // Allocates a T and runs `t->init(args...)`; null when init returns false. Every factory goes through
    // this.
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto node = std::make_shared<T>();
        if (!node->init(std::forward<Args>(args)...))
            return nullptr;
        return node;
    }
    // The base initialisation; derived classes call it first from their own init.
    bool init() { return true; }

    // --- placement (in the parent's space; scale and rotation act about the anchor point) ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    // Normalised: (0, 0) bottom-left of the content box, (1, 1) top-right.
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale (the uniform scale when both are equal).
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Rotation in the plane, degrees clockwise (the z of rotation3D).
    float rotation() const { return rotation_.z; }
    void setRotation(float degrees) { rotation_.z = degrees; }
    Rotation3D rotation3D() const { return rotation_; }
    void setRotation3D(Rotation3D r) { rotation_ = r; }

    // --- look ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Own opacity, 0 to 255.
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    // When on, the node's displayed opacity multiplies into its children's.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    // Own opacity times the displayed opacity of a cascading parent.
    std::uint8_t displayedOpacity() const;
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // --- the tree ---
    int zOrder() const { return zOrder_; }
    // Moves the node among its siblings (z first, then the order of insertion).
    void setZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    Node* parent() const { return parent_; }
    // Children in drawing order: lower z first, equal z in the order they were added.
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    // Adds `child` (which must have no parent) with its current z and tag, or with the ones given.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int z);
    void addChild(std::shared_ptr<Node> child, int z, int tag);
    // The first-added direct child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    // The first-added direct child with `tag` as a `T`; null, with one log line, when there is none or it is
    // of another kind.
    template <class T>
    T* childByTag(int tag) const {
        Node* child = getChildByTag(tag);
        auto* typed = dynamic_cast<T*>(child);
        if (typed == nullptr)
            reportChildMismatch(tag, child);
        return typed;
    }
    // Detaches the child; with cleanup its actions and timers (and its subtree's) stop. It lives until the
    // end of the frame.
    void removeChild(Node* child, bool cleanup = true);
    // The first-added direct child with `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Detaches this node from its parent (no effect without one).
    void removeFromParent(bool cleanup = true);
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Where children added through addChild go (a scroll view puts them into its inner container).
    virtual Node* contentParent() { return this; }
    // Called when the node joins / leaves the running scene; overrides call the base.
    virtual void onEnter();
    virtual void onExit();

    // --- actions (advance only while the node is running) ---
    // Starts `action` on this node; returns it (owned by the node until it finishes or is stopped).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    // Actions not yet finished or stopped.
    int numberOfRunningActions() const;

    // --- timers (advance only while the node is running) ---
    // From the next frame on, update(1/60) runs once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    // The per-frame step; the base does nothing.
    virtual void update(float dt);
    // Runs `callback` once, in the first frame at least `delay` seconds away; replaces a timer of the same
    // key.
    void scheduleOnce(std::function<void()> callback, float delay, std::string key);
    // Runs `callback(dt)` every frame until unscheduled; replaces a timer of the same key.
    void schedule(std::function<void(float)> callback, std::string key);
    // Removes the timer `key` (no effect when absent).
    void unschedule(std::string_view key);
    // Stops every timer and the per-frame step.
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // --- touch ---
    // Attaches a listener; it receives touches while this node is running and visible in the tree.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListener(TouchListener* listener);
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return listeners_; }

    // --- accessibility ---
    // Gives the node its accessible name, role and keys (replacing any earlier ones).
    void setAccessibility(Accessibility access);
    // The node's annotation, or null when it has none.
    const Accessibility* accessibility() const { return access_.get(); }
    // The text the node shows, read out by screen readers (a label's text); empty for most nodes.
    virtual std::string_view accessText() const { return {}; }

    // --- geometry ---
    // Node space (origin bottom-left of the content box) to the parent's space.
    Transform nodeToParent() const;
    // Node space to the space of the root of the tree (the scene).
    Transform nodeToWorld() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content box in the parent's space.
    Rect boundingBox() const;
    // The content box in world space.
    Rect worldBoundingBox() const;
    // True when `world` is not cut away by a clipping ancestor (a scroll view).
    bool isInsideClipping(Vec2 world) const;
    // Points (of the node's own space) left and right, and below and above, of the content box that a touch
    // still counts as on the node: a target larger than its picture. None by default.
    void setTouchMargin(Size points) { touchMargin_ = points; }
    Size touchMargin() const { return touchMargin_; }
    // The content box grown by the touch margin, in the node's own space and in world space.
    Rect touchRect() const;
    Rect touchBox() const;
    // True when this node clips its children to its content box.
    virtual bool clipsChildren() const { return false; }

    // --- drawing and description ---
    // Flattens this subtree into `list` (children below z 0, the node, the rest), skipping invisible nodes.
    virtual void visit(DrawList& list, const Transform& parentWorld);
    // Calls `fn` for this node and its descendants in drawing order (back to front), skipping hidden
    // subtrees.
    void walkVisible(const std::function<void(Node&)>& fn);
    // Adds the node's own drawing; `world` maps node space to world. The base draws nothing.
    virtual void collectDrawables(DrawList& list, const Transform& world);
    // The most derived class name, for the driver's dump.
    virtual std::string typeName() const { return "Node"; }
    // Adds the fields a derived class shows ("image", "text", "font", "fontSize", "percent").
    virtual void describe(Json& out) const;

    // --- called by the director ---
    // Advances actions, due timers and the per-frame step by one frame.
    void stepFrame();

protected:
    // Adds `child` to this node itself, bypassing contentParent (a widget's own parts).
    void addOwnChild(std::shared_ptr<Node> child, int z);

private:
    // The log line of a failed childByTag: no child with `tag`, or `found` of the wrong kind.
    void reportChildMismatch(int tag, const Node* found) const;
    struct Timer {
        std::string key;
        std::function<void(float)> repeat;  // set for per-frame timers
        std::function<void()> once;         // set for one-shot timers
        std::int64_t framesLeft = 0;
        std::int64_t bornFrame = 0;  // a timer made during a frame first counts in the next one
    };
    struct RunningAction {
        std::unique_ptr<Action> action;
        std::int64_t bornFrame = 0;
    };
    void insertChild(std::shared_ptr<Node> child);
    void detach(Node* child, bool cleanup);
    void cleanup();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rotation3D rotation_;
    bool visible_ = true;
    Size touchMargin_;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    std::uint64_t arrival_ = 0;  // insertion order among siblings
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::uint64_t nextArrival_ = 0;
    bool running_ = false;
    std::vector<RunningAction> actions_;
    bool steppingActions_ = false;
    bool updateScheduled_ = false;
    std::int64_t updateBornFrame_ = 0;
    std::vector<Timer> timers_;
    std::vector<std::shared_ptr<TouchListener>> listeners_;
    std::unique_ptr<Accessibility> access_;
};

}  // namespace engine
