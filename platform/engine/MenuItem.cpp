// Item state and hit testing shared by every kind of menu item.
#include "platform/engine/MenuItem.h"

namespace engine {

bool MenuItem::init(Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_)
        return;
    // The callback may replace this item's callback (or remove the item): call a copy.
    auto fn = callback_;
    if (fn)
        fn(this);
}

bool MenuItem::hitTest(Vec2 world) const {
    // The box first, from one transform: most points asked about miss it.
    if (!isVisibleInTree())
        return false;
    const Transform toWorld = nodeToWorld();
    if (!toWorld.invertible() || !touchRect().contains(toWorld.inverse().apply(world)))
        return false;
    return isInsideClipping(world);
}

}  // namespace engine
