// Dragging, clamping, bounce and inertia of the vertical scroll view, and its clipped drawing.
#include "platform/engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Actions.h"
#include "platform/engine/TouchListener.h"

namespace engine {

namespace {
// Moves the inner container vertically for touches, key steps and an inertia timer, all working on
// one piece of state: the container's y. A drag records its latest movement as the velocity, and
// the release either springs the content back into range or starts the timer that uses up that
// velocity. A new touch or key step stops both before it takes over. The top of the content shows
// at the lowest y (minY) and its bottom at the highest (maxY). Drawing reads the same y to place
// the scroll bar.
constexpr float kInertiaDecay = 0.9f;
constexpr float kBarWidth = 3.0f;
constexpr const char* kInertiaTimer = "scroll-inertia";
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    return make<ScrollView>();
}

bool ScrollView::init() {
    if (!Node::init())
        return false;
    auto inner = Node::create();
    // The node tree keeps the container alive; this plain pointer only gives quick access to it.
    inner_ = inner.get();
    addOwnChild(inner, 0);
    listener_ = TouchListener::create();
    listener_->onBegan = [this](const Touch& t) { return onBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onEnded(t, TouchPhase::Ended); };
    listener_->onCancelled = [this](const Touch& t) { onEnded(t, TouchPhase::Cancelled); };
    // Tells whether a touch at p would be taken, without starting a drag. Its tests mirror those
    // in onBegan, so the two must change together.
    listener_->probe = [this](Vec2 p) -> Node* {
        return isVisibleInTree() && worldBoundingBox().contains(p) && isInsideClipping(p) ? this : nullptr;
    };
    addTouchListener(listener_);
    return true;
}

void ScrollView::setTouchEnabled(bool on) {
    listener_->setEnabled(on);
}

float ScrollView::minY() const {
    // A view 100 high with content 300 high gives -200, which lines up the two tops. Content only
    // 40 high gives 60, and maxY then gives 60 as well, which pins it there.
    return contentSize().height - inner_->contentSize().height;
}

// A container shorter than the view stays with its top at the view's top.
float ScrollView::maxY() const {
    return std::max(0.0f, minY());
}

void ScrollView::scrollToTop() {
    inner_->setPositionY(contentSize().height - inner_->contentSize().height);
}

void ScrollView::scrollByKey(KeyStep step) {
    // A line is a sixth of the window, a page all but a tenth of it.
    const float line = contentSize().height / 6, page = contentSize().height * 0.9f;
    float y = inner_->position().y;
    switch (step) {
        case KeyStep::LineUp:
            y -= line;
            break;
        case KeyStep::LineDown:
            y += line;
            break;
        case KeyStep::PageUp:
            y -= page;
            break;
        case KeyStep::PageDown:
            y += page;
            break;
        case KeyStep::Top:
            y = minY();
            break;
        case KeyStep::Bottom:
            y = maxY();
            break;
    }
    velocity_ = 0;
    unschedule(kInertiaTimer);
    inner_->stopAllActions();
    // The steps above may overshoot; this brings them back into range. maxY is at least minY, as
    // std::clamp requires.
    inner_->setPositionY(std::clamp(y, minY(), maxY()));
}

void ScrollView::setInnerContainerSize(Size s) {
    inner_->setContentSize(s);
    scrollToTop();
}

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    // The size can be set before init has made the container, and then there is nothing to scroll.
    if (inner_)
        scrollToTop();
}

void ScrollView::notify(TouchPhase phase) {
    // The call goes through a copy, so the callback may replace itself through setTouchCallback
    // while it runs.
    auto cb = callback_;
    if (cb)
        cb(this, phase);
}

bool ScrollView::onBegan(const Touch& touch) {
    if (!isVisibleInTree() || !worldBoundingBox().contains(touch.location) ||
        !isInsideClipping(touch.location)) {
        return false;
    }
    dragging_ = true;
    velocity_ = 0;
    unschedule(kInertiaTimer);
    // Ends a spring-back still under way, which would otherwise keep moving the content under the
    // finger.
    inner_->stopAllActions();
    notify(TouchPhase::Began);
    return true;
}

void ScrollView::onMoved(const Touch& touch) {
    if (!dragging_)
        return;
    if (direction_ == Direction::Vertical) {
        // The finger's movement in the view's own space (the view may be scaled).
        float dy = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previous).y;
        float y = inner_->position().y;
        float lo = minY(), hi = maxY();
        if (bounce_) {
            // Past an end the content follows the finger at half speed.
            float next = y + dy;
            // With hi = 0, y = -4 and dy = 10, the full step would end at 6, so the content moves
            // by 5 and stops at 1.
            if (next > hi || next < lo)
                next = y + dy / 2;
            inner_->setPositionY(next);
        } else {
            inner_->setPositionY(std::clamp(y + dy, lo, hi));
        }
        // Only the latest move counts, so a finger that slows down before lifting gives a slow
        // fling.
        velocity_ = dy;
    }
    notify(TouchPhase::Moved);
}

void ScrollView::onEnded(const Touch&, TouchPhase phase) {
    if (!dragging_)
        return;
    dragging_ = false;
    float y = inner_->position().y;
    float target = std::clamp(y, minY(), maxY());
    // Spring-back takes precedence: content released past an end ignores its velocity. Inside the
    // range clamp returns y unchanged, so the exact comparison holds.
    if (bounce_ && target != y) {
        inner_->runAction(actions::moveTo(0.2f, {inner_->position().x, target}));
    } else if (inertia_ && std::abs(velocity_) >= 0.1f) {
        schedule([this](float dt) { stepInertia(dt); }, kInertiaTimer);
    }
    notify(phase);
}

void ScrollView::stepInertia(float) {
    float y = inner_->position().y + velocity_;
    float clamped = std::clamp(y, minY(), maxY());
    inner_->setPositionY(clamped);
    // A velocity of 10 moves the content by 10, then 9, then 8.1. Reaching an end drops it to
    // zero, which also stops the timer below.
    velocity_ = clamped != y ? 0 : velocity_ * kInertiaDecay;
    if (std::abs(velocity_) < 0.1f) {
        velocity_ = 0;
        unschedule(kInertiaTimer);
    }
}

void ScrollView::visit(DrawList& list, const Transform& parentWorld) {
    if (!isVisible())
        return;
    Transform world = parentWorld * nodeToParent();
    // Each push needs the pop at the end of this method, so no return may come between them.
    list.add(ClipPush{world.applyToRect(Rect({0, 0}, contentSize()))});
    Node::visit(list, parentWorld);
    float innerH = inner_->contentSize().height, viewH = contentSize().height;
    // Content taller than the view also keeps range above zero for the division below.
    if (scrollBar_ && innerH > viewH && viewH > 0) {
        // A thin bar at the right edge: its length is the visible share, its place the scroll offset.
        float barH = viewH * viewH / innerH;
        float range = innerH - viewH;
        // Bounce can carry the content past its ends; the clamp keeps the bar inside the view. For
        // a view of 100 and content of 400 the bar is 25 long, and scrolled = 150 puts its top at
        // 62.5.
        float scrolled = std::clamp(inner_->position().y - minY(), 0.0f, range);
        float top = viewH - (viewH - barH) * (scrolled / range);
        Rect bar(contentSize().width - kBarWidth - 1, top - barH, kBarWidth, barH);
        list.add(ColorQuad{world.corners(bar),
                           Color4B{128, 128, 128, static_cast<std::uint8_t>(displayedOpacity() / 2)}});
    }
    list.add(ClipPop{});
}

}  // namespace engine
