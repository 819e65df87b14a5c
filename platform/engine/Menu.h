// A container of menu items with one swallowing touch listener: the item under a new touch is selected,
// follows the finger, and fires when the touch is released on it.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/MenuItem.h"
#include "platform/engine/TouchListener.h"

namespace engine {

class Menu : public Node {
public:
    // A full-screen menu at the origin holding `items` (nulls are skipped).
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items = {});
    bool init(std::vector<std::shared_ptr<MenuItem>> items);
    // A disabled menu takes no touches.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    std::string typeName() const override { return "Menu"; }

private:
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled(const Touch& touch);
    // The front-most enabled item under `world`, or null.
    MenuItem* itemAt(Vec2 world) const;
    MenuItem* selectedItem() const;

    bool enabled_ = true;
    std::weak_ptr<Node> selected_;
};

}  // namespace engine
