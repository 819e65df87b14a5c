// Solid colour layers.
#include "platform/engine/LayerColor.h"

namespace engine {

// Keeps the fill as the node's own colour and opacity, so a later change to either, or a fade
// cascading from a parent, shows in the next quad collected.
std::shared_ptr<LayerColor> LayerColor::create(Color4B c) {
    return make<LayerColor>(c);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B c, Size size) {
    return make<LayerColor>(c, size);
}

bool LayerColor::init(Color4B c) {
    if (!Layer::init())
        return false;
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    return true;
}

bool LayerColor::init(Color4B c, Size size) {
    if (!init(c))
        return false;
    // Replaces the full-screen size that init(c) has just set, so it must come after it.
    setContentSize(size);
    return true;
}

void LayerColor::collectDrawables(DrawList& list, const Transform& world) {
    std::uint8_t alpha = displayedOpacity();
    if (alpha == 0)
        return;
    Color3B c = color();
    list.add(ColorQuad{world.corners(Rect({0, 0}, contentSize())), Color4B{c.r, c.g, c.b, alpha}});
}

}  // namespace engine
