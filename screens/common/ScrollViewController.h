// The app's own momentum for its scrolling lists: the scroll view drags its content with the finger, and
// after the finger lifts this node keeps the content moving with the finger's mean speed over its last
// frames, slowing it every frame and holding it inside the scrollable range (no bounce). Counted in frames.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Touch.h"
#include "platform/engine/Vec2.h"

class ScrollViewController : public engine::Node {
public:
    // Frames of displacement kept while the finger is down.
    static constexpr int HISTORY_FRAME = 10;
    // Changes a velocity in place once per frame of free motion.
    using Deceleration = std::function<void(engine::Vec2&)>;

    // A controller with no target; null when it cannot be built. Add it to the screen layer to run it.
    static std::shared_ptr<ScrollViewController> create();
    // Resets the fields to their initial values.
    bool init();

    // Drives `view` (not owned): switches its own inertia off, takes its one touch callback and starts the
    // per-frame step. Call once, after the view is configured.
    void setTarget(engine::ScrollView* view);
    // The driven view; null before setTarget or once the view is gone.
    engine::ScrollView* target() const;
    // The current momentum, points per frame.
    engine::Vec2 velocity() const { return velocity_; }
    // True from the view's touch-began until its touch-ended or -cancelled.
    bool isTouching() const { return touching_; }

    // The view's touch events: began starts tracking, ended and cancelled start free motion.
    void onTouch(engine::TouchPhase phase);
    // One frame: records the content's displacement while touching, otherwise moves it (the time is unused).
    void update(float dt) override;

    // Multiplies both components by 0.95, then zeroes the vector when both are under 0.1 in magnitude.
    static void defaultDeceleration(engine::Vec2& v);
    std::string typeName() const override { return "ScrollViewController"; }

private:
    std::weak_ptr<engine::Node> target_;  // the view, not owned
    engine::ScrollView* view_ = nullptr;  // the same view, valid while target_ is alive
    bool touching_ = false;
    engine::Vec2 velocity_;
    engine::Vec2 lastPosition_;
    std::deque<engine::Vec2> history_;
    Deceleration deceleration_ = &ScrollViewController::defaultDeceleration;
};
