// A tappable item of a menu: fires its callback when a touch that selected it is released inside it.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    bool init(Callback callback);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item takes no touches.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isSelected() const { return selected_; }
    // The touch went down on / left the item; derived items change their look.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Runs the callback (the release inside the item).
    virtual void activate();
    // True when `world` is on the item, the item and its ancestors are visible and no clip hides it.
    bool hitTest(Vec2 world) const;
    std::string typeName() const override { return "MenuItem"; }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
