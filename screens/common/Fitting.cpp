// The fitting rules: scale-to-width for labels, and a larger content box with the pictures moved inside it.
#include "screens/common/Fitting.h"

#include <algorithm>
#include <cmath>

#include "screens/common/ScreenKit.h"

namespace {
// A touch target's least side in a phone browser's points, and how many of those a phone shows across
// the 180 points of a 16:9 frame.
constexpr float kLeastTarget = 44;
constexpr float kBrowserWidth = 360;
constexpr float kPhoneWidth = 180;
}  // namespace

float leastTouchSide() {
    const float width = std::min(kit::visibleArea().size.width, kPhoneWidth);
    return kLeastTarget * width / kBrowserWidth;
}

void fitLabelWidth(engine::Label& label, float room) {
    const float shown = label.layout().width() * std::abs(label.scale());
    if (shown > room && shown > 0)
        label.setScale(label.scale() * room / shown);
}

void widenTouchArea(engine::MenuItem& item, engine::Size least, engine::Vec2 pictureAnchor) {
    const float scale = std::abs(item.scale());
    if (scale <= 0)
        return;
    const engine::Size size = item.contentSize();
    const float dw = std::max(0.0f, least.width / scale - size.width);
    const float dh = std::max(0.0f, least.height / scale - size.height);
    if (dw <= 0 && dh <= 0)
        return;
    item.setContentSize({size.width + dw, size.height + dh});
    for (const auto& child : item.children())
        child->setPosition(child->position().x + pictureAnchor.x * dw,
                           child->position().y + pictureAnchor.y * dh);
    // The item's anchor is its middle: move it so that the picture stays where it stood.
    item.setPosition(item.position().x - (pictureAnchor.x - 0.5f) * dw * scale,
                     item.position().y - (pictureAnchor.y - 0.5f) * dh * scale);
}
