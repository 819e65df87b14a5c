// Button images and its default touch handling.
#include "platform/engine/Button.h"

#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"

namespace engine {

// Shows one of up to three images on a child sprite and turns touches into phases for a single
// callback. init wires the listener to the four handle methods; each updates highlighted_, lets
// showImage put the image chosen by currentImage on the sprite, and then reports through notify.
// The callback therefore runs last and sees the button's new state.
std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    return make<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    listener_ = TouchListener::create();
    listener_->onBegan = [this](const Touch& t) { return handleBegan(t); };
    listener_->onMoved = [this](const Touch& t) { handleMoved(t); };
    listener_->onEnded = [this](const Touch& t) { handleEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { handleCancelled(t); };
    // Answers where a touch at p would land without changing anything. It tests the same three
    // conditions as handleBegan, so the two must change together.
    listener_->probe = [this](Vec2 p) -> Node* {
        return touchEnabled_ && enabled_ && hitTest(p) ? this : nullptr;
    };
    listener_->setProbeWithinNode(true);
    addTouchListener(listener_);
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    // The sprite is made once, by the first call with a normal image. If that fails, face_ stays
    // null and a later call tries again.
    if (face_ == nullptr && !normal.empty()) {
        auto face = Sprite::create(normal);
        if (!face) {
            host::log(host::LogLevel::Error, "engine", "button image missing: " + normal);
            return;
        }
        face_ = face.get();
        addOwnChild(face, 0);
    }
    if (face_) {
        showImage();
        Size s = face_->contentSize();
        setContentSize(s);
        // Centres the face: with an 80 by 40 image it sits at (40, 20).
        face_->setAnchorPoint({0.5f, 0.5f});
        face_->setPosition(s.width / 2, s.height / 2);
    }
}

// Disabled wins over pressed, and a missing image falls through to the next choice.
const std::string& Button::currentImage() const {
    if (!enabled_ && !disabled_.empty())
        return disabled_;
    if (highlighted_ && !pressed_.empty())
        return pressed_;
    return normal_;
}

void Button::showImage() {
    if (face_ && !currentImage().empty())
        face_->setTexture(currentImage());
}

void Button::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    listener_->setEnabled(on);
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    if (!on)
        highlighted_ = false;
    showImage();
}

void Button::setHighlighted(bool on) {
    highlighted_ = on;
    showImage();
}

void Button::notify(TouchPhase phase) {
    // The callback may replace itself through setTouchCallback; the copy keeps the running
    // function alive until it returns.
    auto cb = callback_;
    if (cb)
        cb(this, phase);
}

bool Button::hitTest(Vec2 world) const {
    // The box first, from one transform: most points asked about miss it.
    if (!isVisibleInTree())
        return false;
    // The point is taken into the button's own space, where touchRect lies. A transform without an
    // inverse, such as a scale of zero, counts as a miss.
    const Transform toWorld = nodeToWorld();
    if (!toWorld.invertible() || !touchRect().contains(toWorld.inverse().apply(world)))
        return false;
    return isInsideClipping(world);
}

bool Button::handleBegan(const Touch& touch) {
    if (!touchEnabled_ || !enabled_ || !hitTest(touch.location))
        return false;
    highlighted_ = true;
    showImage();
    notify(TouchPhase::Began);
    return true;
}

void Button::handleMoved(const Touch& touch) {
    bool on = hitTest(touch.location);
    // The image changes only when the finger crosses the edge, but Moved is reported every time.
    if (on != highlighted_) {
        highlighted_ = on;
        showImage();
    }
    notify(TouchPhase::Moved);
}

void Button::handleEnded(const Touch& touch) {
    highlighted_ = false;
    showImage();
    // Lifting off the button reports Cancelled, so Ended means a release on it.
    notify(hitTest(touch.location) ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Button::handleCancelled(const Touch&) {
    highlighted_ = false;
    showImage();
    notify(TouchPhase::Cancelled);
}

void Button::describe(Json& out) const {
    if (!currentImage().empty())
        out.set("image", currentImage());
}

}  // namespace engine
