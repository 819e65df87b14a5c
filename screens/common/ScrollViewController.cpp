// Tracking the finger's per-frame displacement and the free motion after a release.
#include "screens/common/ScrollViewController.h"

#include <cmath>

using engine::ScrollView;
using engine::TouchPhase;
using engine::Vec2;

namespace {
constexpr float kDecay = 0.95f;
constexpr float kStopBelow = 0.1f;
}  // namespace

std::shared_ptr<ScrollViewController> ScrollViewController::create() {
    return make<ScrollViewController>();
}

bool ScrollViewController::init() {
    if (!Node::init())
        return false;
    touching_ = false;
    velocity_ = {};
    history_.clear();
    deceleration_ = &ScrollViewController::defaultDeceleration;
    return true;
}

void ScrollViewController::setTarget(ScrollView* view) {
    view_ = view;
    target_ = view ? view->weak_from_this() : std::weak_ptr<engine::Node>();
    if (view) {
        view->setInertiaEnabled(false);
        // The callback lives in the view and may outlive this node: it checks that the node is still there.
        std::weak_ptr<Node> self = weak_from_this();
        view->setTouchCallback([self, this](ScrollView*, TouchPhase phase) {
            if (self.lock())
                onTouch(phase);
        });
    }
    scheduleUpdate();
}

ScrollView* ScrollViewController::target() const {
    return target_.expired() ? nullptr : view_;
}

void ScrollViewController::onTouch(TouchPhase phase) {
    ScrollView* view = target();
    switch (phase) {
        case TouchPhase::Began:
            touching_ = true;
            history_.clear();
            velocity_ = {};
            if (view)
                lastPosition_ = view->innerContainer()->position();
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!history_.empty()) {
                Vec2 sum;
                for (Vec2 d : history_)
                    sum += d;
                velocity_ = sum / static_cast<float>(history_.size());
            }
            touching_ = false;
            break;
    }
}

void ScrollViewController::update(float) {
    ScrollView* view = target();
    if (view == nullptr)
        return;
    engine::Node* inner = view->innerContainer();
    const Vec2 p = inner->position();
    if (touching_) {
        history_.push_back(p - lastPosition_);
        while (history_.size() > static_cast<std::size_t>(HISTORY_FRAME))
            history_.pop_front();
        lastPosition_ = p;
        return;
    }
    const engine::Size in = view->innerContainerSize(), window = view->contentSize();
    const Vec2 range{in.width - window.width, in.height - window.height};
    // Into [-range, 0] on both axes (a negative range holds the container at -range).
    auto held = [range](Vec2 q) {
        if (q.y > 0)
            q.y = 0;
        if (q.y < -range.y)
            q.y = -range.y;
        if (q.x > 0)
            q.x = 0;
        if (q.x < -range.x)
            q.x = -range.x;
        return q;
    };
    const Vec2 n = held(p + velocity_);
    // The step taken within the range: a container put outside it (a stored position, say) is brought to
    // the end without that jump becoming momentum.
    velocity_ = n - held(p);
    inner->setPosition(n);
    if (deceleration_)
        deceleration_(velocity_);
}

void ScrollViewController::defaultDeceleration(Vec2& v) {
    v = v * kDecay;
    if (std::abs(v.x) < kStopBelow && std::abs(v.y) < kStopBelow)
        v = {};
}
