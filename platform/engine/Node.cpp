// The scene-graph node: tree upkeep, geometry, and the per-frame advance of its actions and timers.
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchListener.h"
#include "platform/host/Log.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // Children may outlive this node through other owners, and parent_ is a plain pointer, so it
    // is cleared before it can dangle.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

std::shared_ptr<Node> Node::create() {
    return make<Node>();
}

std::uint8_t Node::displayedOpacity() const {
    if (parent_ == nullptr || !parent_->cascadeOpacity_)
        return opacity_;
    // Recurses upwards for as long as each parent cascades; the first one that does not ends the
    // chain. An opacity of 200 under a displayed 100 gives (20000 + 127) / 255 = 78.
    return static_cast<std::uint8_t>((opacity_ * parent_->displayedOpacity() + 127) / 255);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_)
            return false;
    }
    return true;
}

void Node::setZOrder(int z) {
    zOrder_ = z;
    if (parent_ == nullptr)
        return;
    // Siblings stay sorted by z, then by arrival, the order insertChild() and visit() rely on. A
    // node returning to an earlier z therefore gets its old place among its equals back.
    std::stable_sort(parent_->children_.begin(), parent_->children_.end(), [](const auto& a, const auto& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
}

void Node::addChild(std::shared_ptr<Node> child) {
    if (child)
        addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(std::shared_ptr<Node> child, int z) {
    if (child)
        addChild(child, z, child->tag_);
}

void Node::addChild(std::shared_ptr<Node> child, int z, int tag) {
    if (!child)
        return;
    Node* target = contentParent();
    // A child that already has a parent is refused without notice and must be removed from it
    // first. The checks come before z and tag are written, so a refused child keeps its own
    // values.
    if (child->parent_ != nullptr || child.get() == this || target == nullptr)
        return;
    child->zOrder_ = z;
    child->tag_ = tag;
    target->insertChild(std::move(child));
}

void Node::addOwnChild(std::shared_ptr<Node> child, int z) {
    if (!child || child->parent_ != nullptr || child.get() == this)
        return;
    child->zOrder_ = z;
    // Inserts into this node itself, where addChild() goes through contentParent().
    insertChild(std::move(child));
}

void Node::insertChild(std::shared_ptr<Node> child) {
    child->parent_ = this;
    child->arrival_ = nextArrival_++;
    // upper_bound finds the place after the last sibling of equal z, so the newest of them comes
    // last, in step with its higher arrival number.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const std::shared_ptr<Node>& c) { return z < c->zOrder_; });
    Node* raw = child.get();
    children_.insert(at, std::move(child));
    // Entered only once it is in the list with its parent set, so onEnter() can already use the
    // tree.
    if (running_)
        raw->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    const Node* holder = const_cast<Node*>(this)->contentParent();
    // The first one added wins when tags repeat, whatever the drawing order.
    Node* best = nullptr;
    for (const auto& child : holder->children_) {
        if (child->tag_ == tag && (best == nullptr || child->arrival_ < best->arrival_))
            best = child.get();
    }
    return best;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr)
        return;
    // A child may sit on this node directly, as addOwnChild() leaves it, or on the content parent,
    // where addChild() puts it, so both places are tried.
    if (child->parent_ == this) {
        detach(child, cleanup);
    } else if (Node* holder = contentParent(); holder != this && child->parent_ == holder) {
        holder->detach(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    Node* holder = contentParent();
    while (!holder->children_.empty())
        holder->detach(holder->children_.back().get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr)
        parent_->detach(this, cleanup);
}

void Node::detach(Node* child, bool cleanup) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    // Holds the child through the calls below, since the erased list entry may have been its last
    // owner. Director gets a reference as well, which lets a node be removed from inside its own
    // callback.
    std::shared_ptr<Node> keep = std::move(*it);
    children_.erase(it);
    Director::shared().releaseAtFrameEnd(keep);
    if (keep->running_)
        keep->onExit();
    // Without cleanup the actions and timers stay on the node and can go on if it is added again.
    if (cleanup)
        keep->cleanup();
    // Cleared last, so onExit() and cleanup() still see the parent; until then addChild() refuses
    // the node as already owned.
    keep->parent_ = nullptr;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& child : children_)
        child->cleanup();
}

void Node::onEnter() {
    running_ = true;
    // An onEnter() may add or remove siblings, so the loop walks a copy. Children added meanwhile
    // are entered by insertChild(), as running_ is already true, and the test below skips them and
    // those removed.
    auto snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    auto snapshot = children_;
    // A sibling removed during this loop has had its onExit() from detach(), so only children
    // still running are told.
    for (auto& child : snapshot) {
        if (child->running_)
            child->onExit();
    }
}

// --- actions ---

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action)
        return nullptr;
    action->setTarget(this);
    Action* raw = action.get();
    // The frame number keeps stepFrame() from advancing the action in the frame that started it.
    // The node owns the action; the returned pointer is good only until the action is erased.
    actions_.push_back({std::move(action), Director::shared().frame()});
    return raw;
}

void Node::stopAllActions() {
    for (auto& a : actions_)
        a.action->stop();
    // While stepFrame() is walking the list, erasing would destroy the action whose advance() is
    // on the stack. Stopped ones are only marked then, and stepFrame() erases them after its loop.
    if (!steppingActions_)
        actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        if (a.action.get() == action)
            a.action->stop();
    }
    if (!steppingActions_)
        std::erase_if(actions_, [](const auto& a) { return a.action->isStopped(); });
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [](const auto& a) { return !a.action->isStopped(); }));
}

// --- timers ---

void Node::scheduleUpdate() {
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    updateBornFrame_ = Director::shared().frame();
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void()> callback, float delay, std::string key) {
    // A key names one timer at most: scheduling it again replaces the earlier one and restarts its
    // count.
    unschedule(key);
    Timer t;
    t.key = std::move(key);
    t.once = std::move(callback);
    // At least one frame, so a zero delay fires on the next step and not at once. With a count of
    // 3 set in frame 10, steps in frames 11 and 12 leave 2 and 1, and frame 13 fires it.
    t.framesLeft = std::max(1, Action::framesFor(delay));
    t.bornFrame = Director::shared().frame();
    timers_.push_back(std::move(t));
}

void Node::schedule(std::function<void(float)> callback, std::string key) {
    unschedule(key);
    Timer t;
    t.key = std::move(key);
    t.repeat = std::move(callback);
    t.framesLeft = 1;
    t.bornFrame = Director::shared().frame();
    timers_.push_back(std::move(t));
}

void Node::unschedule(std::string_view key) {
    std::erase_if(timers_, [key](const Timer& t) { return t.key == key; });
}

void Node::unscheduleAll() {
    timers_.clear();
    // Ends the per-frame update() too, not just the keyed timers.
    updateScheduled_ = false;
}

bool Node::isScheduled(std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(), [key](const Timer& t) { return t.key == key; });
}

void Node::stepFrame() {
    const std::int64_t now = Director::shared().frame();
    const float dt = static_cast<float>(Director::kFrameSeconds);
    // Keeps this node alive even if one of its own callbacks drops the last owner.
    auto self = shared_from_this();

    steppingActions_ = true;
    const std::size_t count = actions_.size();
    // The count is taken beforehand, so actions started by other actions wait for the next frame.
    // A callback that takes the node out of the running tree ends the loop.
    for (std::size_t i = 0; i < count && i < actions_.size() && running_; ++i) {
        Action* action = actions_[i].action.get();
        if (action->isStopped() || actions_[i].bornFrame >= now)
            continue;
        action->advance();
        if (action->isDone())
            action->stop();
    }
    steppingActions_ = false;
    std::erase_if(actions_, [](const auto& a) { return a.action->isStopped(); });

    // Callbacks may add, replace or drop timers, which invalidates iterators, so the due keys are
    // copied and each is looked up afresh.
    std::vector<std::string> keys;
    for (const Timer& t : timers_) {
        if (t.bornFrame < now)
            keys.push_back(t.key);
    }
    for (const std::string& key : keys) {
        if (!running_)
            break;
        auto it =
            std::find_if(timers_.begin(), timers_.end(), [&key](const Timer& t) { return t.key == key; });
        // The order of the tests matters: a timer replaced during this frame has bornFrame equal
        // to now and is skipped before its count is touched.
        if (it == timers_.end() || it->bornFrame >= now || --it->framesLeft > 0)
            continue;
        if (it->once) {
            // Moved out and erased before the call, so the callback can schedule the same key
            // again without the new timer being lost.
            auto fn = std::move(it->once);
            timers_.erase(it);
            fn();
        } else {
            it->framesLeft = 1;
            // Called through a copy, because the callback may unschedule its own key and destroy
            // the stored function while it runs.
            auto fn = it->repeat;
            fn(dt);
        }
    }

    if (running_ && updateScheduled_ && updateBornFrame_ < now)
        update(dt);
}

// --- touch ---

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener)
        listeners_.push_back(std::move(listener));
}

void Node::removeTouchListener(TouchListener* listener) {
    std::erase_if(listeners_, [listener](const auto& l) { return l.get() == listener; });
}

// --- accessibility ---

void Node::setAccessibility(Accessibility access) {
    access_ = std::make_unique<Accessibility>(std::move(access));
}

// --- geometry ---

Transform Node::nodeToParent() const {
    Transform t = Transform::translation(position_.x, position_.y);
    if (rotation_.x != 0 || rotation_.y != 0 || rotation_.z != 0) {
        t = t * Transform::rotation(rotation_.x, rotation_.y, rotation_.z, kEyeDistance);
    }
    if (scaleX_ != 1 || scaleY_ != 1)
        t = t * Transform::scaling(scaleX_, scaleY_);
    // Applied from right to left: anchor shift, scale, rotation, then position. With size 100 x
    // 40, anchor (0.5, 0.5), scale 2 and position (200, 100), local (0, 0) goes to (-50, -20),
    // (-100, -40) and (100, 60).
    return t * Transform::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

Transform Node::nodeToWorld() const {
    Transform t = nodeToParent();
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        t = p->nodeToParent() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorld().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorld().apply(local);
}

Rect Node::boundingBox() const {
    return nodeToParent().applyToRect(Rect({0, 0}, contentSize_));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorld().applyToRect(Rect({0, 0}, contentSize_));
}

Rect Node::touchRect() const {
    // The margin is added on each side, hence twice in the size: 10 around 100 x 40 gives a
    // rectangle from (-10, -10) of 120 x 60.
    return {{-touchMargin_.width, -touchMargin_.height},
            {contentSize_.width + 2 * touchMargin_.width, contentSize_.height + 2 * touchMargin_.height}};
}

Rect Node::touchBox() const {
    const Rect r = touchRect();
    const Transform toWorld = nodeToWorld();
    const Vec2 a = toWorld.apply({r.minX(), r.minY()});
    const Vec2 b = toWorld.apply({r.maxX(), r.maxY()});
    // A negative scale swaps the corners, so the minimum and the absolute difference keep the size
    // from going negative.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

bool Node::isInsideClipping(Vec2 world) const {
    // Starts at the parent: a node's own clipping applies to its children, not to itself.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        if (p->clipsChildren() && !p->worldBoundingBox().contains(world))
            return false;
    }
    return true;
}

// --- drawing ---

void Node::visit(DrawList& list, const Transform& parentWorld) {
    if (!visible_)
        return;
    Transform world = parentWorld * nodeToParent();
    std::size_t i = 0;
    // Children are sorted by z, so one index serves both loops: negative ones go into the list
    // ahead of this node's own drawables, the rest after them.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(list, world);
    collectDrawables(list, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(list, world);
}

void Node::walkVisible(const std::function<void(Node&)>& fn) {
    if (!visible_)
        return;
    // Same order as visit(), but over a copy that also keeps the children alive, as fn may change
    // the tree.
    auto snapshot = children_;
    std::size_t i = 0;
    for (; i < snapshot.size() && snapshot[i]->zOrder_ < 0; ++i)
        snapshot[i]->walkVisible(fn);
    fn(*this);
    for (; i < snapshot.size(); ++i)
        snapshot[i]->walkVisible(fn);
}

void Node::collectDrawables(DrawList&, const Transform&) {}

void Node::describe(Json&) const {}

}  // namespace engine

namespace engine {

void Node::reportChildMismatch(int tag, const Node* found) const {
    if (found == nullptr)
        host::log(host::LogLevel::Warn, "node", typeName() + " has no child with tag " + std::to_string(tag));
    else
        host::log(host::LogLevel::Warn, "node",
                  typeName() + "'s child with tag " + std::to_string(tag) + " is a " + found->typeName() +
                      ", not the kind asked for");
}

}  // namespace engine
