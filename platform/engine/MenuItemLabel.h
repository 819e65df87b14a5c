// A menu item made of a label (or any node): the text is the tap area.
#pragma once

#include <memory>

#include "platform/engine/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static std::shared_ptr<MenuItemLabel> create(std::shared_ptr<Node> label, Callback callback);
    bool init(std::shared_ptr<Node> label, Callback callback);
    Node* label() const { return label_; }
    std::string typeName() const override { return "MenuItemLabel"; }

private:
    Node* label_ = nullptr;  // a child
};

}  // namespace engine
