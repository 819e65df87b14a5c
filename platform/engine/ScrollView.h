// A vertical scroll view: a clipped window onto an inner container that the finger drags. Content
// outside the window is neither drawn nor touchable.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

class ScrollView : public Node {
public:
    enum class Direction { None, Vertical };
    // How far one key press scrolls: a line or a page toward the top or the bottom, or all the way.
    enum class KeyStep { LineUp, LineDown, PageUp, PageDown, Top, Bottom };
    // Told of every touch the view takes: began, moved, ended, cancelled.
    using TouchCallback = std::function<void(ScrollView*, TouchPhase)>;

    static std::shared_ptr<ScrollView> create();
    bool init();

    void setDirection(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    // With bounce on, a drag may pull the content past its ends and it springs back on release.
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    // The view's own momentum after a release.
    void setInertiaEnabled(bool on) { inertia_ = on; }
    bool isInertiaEnabled() const { return inertia_; }
    void setTouchEnabled(bool on);
    // The one touch callback (a later one replaces it).
    void setTouchCallback(TouchCallback cb) { callback_ = std::move(cb); }

    // The node children are added to; its position is the scroll offset.
    Node* innerContainer() const { return inner_; }
    // With key scrolling on (off by default), the keyboard's Up, Down, Page Up, Page Down, Home and End
    // scroll the view while a touch at its centre would reach it: the one call a list makes to opt in.
    void setKeyScrollEnabled(bool on) { keyScroll_ = on; }
    bool isKeyScrollEnabled() const { return keyScroll_; }
    // Moves the content by one key step, ending inside the scrollable range (as a fling does); a running
    // fling or spring-back of the view's own stops.
    void scrollByKey(KeyStep step);
    // Sets the content's size and shows its top edge at the top of the view.
    void setInnerContainerSize(Size s);
    Size innerContainerSize() const { return inner_->contentSize(); }
    // The view's size (the window); keeps the content's top edge at the top.
    void setContentSize(Size s) override;

    Node* contentParent() override { return inner_; }
    bool clipsChildren() const override { return true; }
    void visit(DrawList& list, const Transform& parentWorld) override;
    std::string typeName() const override { return "ScrollView"; }

private:
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch, TouchPhase phase);
    void notify(TouchPhase phase);
    // The lowest and highest y the inner container may take without bounce.
    float minY() const;
    float maxY() const;
    void scrollToTop();
    void stepInertia(float dt);

    Node* inner_ = nullptr;  // a child
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool inertia_ = true;
    bool keyScroll_ = false;
    bool dragging_ = false;
    float velocity_ = 0;  // points per frame, for the built-in inertia
    TouchCallback callback_;
    std::shared_ptr<class TouchListener> listener_;
};

}  // namespace engine
