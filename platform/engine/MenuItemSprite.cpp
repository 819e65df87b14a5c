// Showing the normal or the selected node of an item.
#include "platform/engine/MenuItemSprite.h"

namespace engine {

// Holds both nodes as children and swaps their visibility as the selection changes. Both pointers
// may name the same node, and then selection changes nothing on screen.
std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> selected, Callback callback) {
    return make<MenuItemSprite>(std::move(normal), std::move(selected), std::move(callback));
}

bool MenuItemSprite::init(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected, Callback callback) {
    if (!MenuItem::init(std::move(callback)))
        return false;
    // Anchor and position are both zeroed so the node's bottom-left corner meets the item's,
    // whatever the caller had set.
    auto place = [this](const std::shared_ptr<Node>& n) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
        addChild(n, 0);
    };
    if (normal) {
        normal_ = normal.get();
        setContentSize(normal->boundingBox().size);
        place(normal);
    }
    // A node that already has a parent is refused by addChild, so a shared node is placed once and
    // aliased below.
    if (selected && selected != normal) {
        selectedNode_ = selected.get();
        place(selected);
        selected->setVisible(false);
    } else {
        selectedNode_ = normal_;
    }
    return true;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // With one node for both states, the hide and show steps would act on the same node, and
    // unselected would leave it hidden.
    if (selectedNode_ != normal_) {
        if (normal_)
            normal_->setVisible(false);
        if (selectedNode_)
            selectedNode_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (selectedNode_ != normal_) {
        if (normal_)
            normal_->setVisible(true);
        if (selectedNode_)
            selectedNode_->setVisible(false);
    }
}

}  // namespace engine
