// Label items take the size of their label.
#include "platform/engine/MenuItemLabel.h"

namespace engine {

// Wraps a node as the item's child, measured once at init; a null label makes init fail.
std::shared_ptr<MenuItemLabel> MenuItemLabel::create(std::shared_ptr<Node> label, Callback callback) {
    return make<MenuItemLabel>(std::move(label), std::move(callback));
}

bool MenuItemLabel::init(std::shared_ptr<Node> label, Callback callback) {
    if (!label || !MenuItem::init(std::move(callback)))
        return false;
    label_ = label.get();
    // The bounding box includes the label's own scale: 100 x 20 at scale 2 gives an item of 200 x
    // 40.
    setContentSize(label->boundingBox().size);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label, 0);
    return true;
}

}  // namespace engine
