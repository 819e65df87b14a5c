// A menu item drawn by nodes of the caller's: a normal one and a selected one (the same node may serve as
// both, an animated sprite for instance).
#pragma once

#include <memory>

#include "platform/engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // `selected` may be null or the same node as `normal`; the item takes the normal node's size.
    static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Node> normal,
                                                  std::shared_ptr<Node> selected, Callback callback);
    bool init(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected, Callback callback);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selectedNode_; }
    void selected() override;
    void unselected() override;
    std::string typeName() const override { return "MenuItemSprite"; }

private:
    Node* normal_ = nullptr;        // a child
    Node* selectedNode_ = nullptr;  // a child, or the normal one
};

}  // namespace engine
