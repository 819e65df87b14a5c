// Per axis with change rate r, the shown length is 1 - r (1 - p) of the box, placed so that the midpoint
// m divides what is hidden in the ratio m : 1 - m (m = 0 fills from the low edge, 1 from the high edge).
#include "platform/engine/ProgressBar.h"

#include <algorithm>

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    return make<ProgressBar>(std::move(sprite));
}

bool ProgressBar::init(std::shared_ptr<Sprite> sprite) {
    if (!Node::init() || !sprite)
        return false;
    sprite_ = std::move(sprite);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite_->contentSize());
    return true;
}

void ProgressBar::setMidpoint(Vec2 m) {
    midpoint_ = {clamp01(m.x), clamp01(m.y)};
}

void ProgressBar::setBarChangeRate(Vec2 r) {
    rate_ = {clamp01(r.x), clamp01(r.y)};
}

Rect ProgressBar::shownRect() const {
    float p = clamp01(percentage_ / 100.0f);
    float lengthX = (1.0f - rate_.x) + rate_.x * p;
    float lengthY = (1.0f - rate_.y) + rate_.y * p;
    float x0 = midpoint_.x * (1.0f - lengthX);
    float y0 = midpoint_.y * (1.0f - lengthY);
    Size box = contentSize();
    return Rect(x0 * box.width, y0 * box.height, lengthX * box.width, lengthY * box.height);
}

void ProgressBar::collectDrawables(DrawList& list, const Transform& world) {
    std::uint8_t alpha = displayedOpacity();
    const media::Image* image = sprite_->image();
    Size box = contentSize();
    Rect shown = shownRect();
    if (!image || alpha == 0 || shown.size.width <= 0 || shown.size.height <= 0 || box.width <= 0 ||
        box.height <= 0)
        return;
    // The shown part of the box maps onto the same part of the sprite's source (top-left origin there).
    const Rect& src = sprite_->sourceRect();
    float sx = src.size.width / box.width, sy = src.size.height / box.height;
    Rect source(src.minX() + shown.minX() * sx, src.minY() + (box.height - shown.maxY()) * sy,
                shown.size.width * sx, shown.size.height * sy);
    list.add(ImageQuad{image, source, world.corners(shown), alpha, color()});
}

void ProgressBar::describe(Json& out) const {
    Node::describe(out);
    out.set("image", sprite_->imageName());
    out.set("percent", percentage_);
}

}  // namespace engine
