// The scroll-friendly button's touch handling in front of the button widget's own.
#include "screens/common/MyButton.h"

#include "platform/engine/ScrollView.h"
#include "platform/engine/TouchListener.h"
#include "platform/host/Log.h"

std::shared_ptr<MyButton> MyButton::create(const std::string& normal, const std::string& pressed,
                                           const std::string& disabled) {
    return make<MyButton>(normal, pressed, disabled);
}

MyButton::~MyButton() = default;

bool MyButton::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Button::init(normal, pressed, disabled))
        return false;
    engine::TouchListener* listener = touchListener();
    listener->setSwallowTouches(false);
    // The listener belongs to this node and is dropped with it, so its handlers never outlive the button.
    listener->onBegan = [this](const engine::Touch& t) { return began(t); };
    listener->onEnded = [this](const engine::Touch& t) { ended(t); };
    return true;
}

bool MyButton::began(const engine::Touch& touch) {
    for (engine::Node* up = parent(); up != nullptr; up = up->parent()) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(up)) {
            if (view->worldBoundingBox().contains(touch.location))
                return handleBegan(touch);
            break;
        }
    }
    // Not taken: the button shows and hears nothing of this touch, to its end.
    return false;
}

void MyButton::ended(const engine::Touch& touch) {
    const float distance = touch.location.distance(touch.startLocation);
    host::logf("MyButton", "leave:%f", static_cast<double>(distance));
    if (distance < kDragDistance)
        handleEnded(touch);
    else
        setHighlighted(false);
}
