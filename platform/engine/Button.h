// The image button widget: normal, pressed and disabled images, one touch callback told of began, moved,
// ended and cancelled. Its touch listener is public so that a derived button can stop it swallowing and
// put its own began and ended handling in front of the default one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchListener.h"

namespace engine {

class Sprite;

class Button : public Node {
public:
    using Callback = std::function<void(Button*, TouchPhase)>;

    // A button showing `normal` (its size is that image's); empty names show nothing.
    static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "");
    bool init(const std::string& normal = "", const std::string& pressed = "",
              const std::string& disabled = "");

    // Replaces the three images (an empty pressed or disabled name falls back to the normal image).
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // Touch on or off (on by default).
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled button shows its disabled image and takes no touches.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    // Shows the pressed (true) or normal (false) image without telling the callback.
    void setHighlighted(bool on);
    // The one touch callback (a later one replaces it).
    void setTouchCallback(Callback cb) { callback_ = std::move(cb); }
    // The button's listener, for derived buttons.
    TouchListener* touchListener() const { return listener_.get(); }
    // The image name shown now.
    const std::string& currentImage() const;

    // The default handling the listener runs: hit test, pressed image and the callback's events.
    bool handleBegan(const Touch& touch);
    void handleMoved(const Touch& touch);
    void handleEnded(const Touch& touch);
    void handleCancelled(const Touch& touch);
    // True when `world` is on the button, it and its ancestors are visible and no clip hides it.
    bool hitTest(Vec2 world) const;

    std::string typeName() const override { return "Button"; }
    void describe(Json& out) const override;

private:
    void showImage();
    void notify(TouchPhase phase);

    std::string normal_, pressed_, disabled_;
    Sprite* face_ = nullptr;  // a child
    std::shared_ptr<TouchListener> listener_;
    Callback callback_;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace engine
