// The no-border policy: the design area scaled uniformly to cover the frame.
#include "platform/engine/Metrics.h"

#include <algorithm>

namespace engine {

// Maps between frame pixels and design points with one uniform scale, centring the part of the
// design area that stays visible. Sizes that are not positive are ignored here, which keeps the
// divisions in scale valid.
void Metrics::setDesignResolution(Size points, ResolutionPolicy) {
    if (points.width > 0 && points.height > 0)
        design_ = points;
}

float Metrics::scale() const {
    if (frame_.width <= 0 || frame_.height <= 0)
        return 1.0f;
    // The larger ratio covers the frame: 960 x 480 over a 480 x 320 design gives max(2, 1.5) = 2,
    // so 480 x 240 points show, from origin (0, 40).
    return std::max(frame_.width / design_.width, frame_.height / design_.height);
}

Size Metrics::visibleSize() const {
    if (frame_.width <= 0 || frame_.height <= 0)
        return design_;
    float s = scale();
    return {frame_.width / s, frame_.height / s};
}

Vec2 Metrics::visibleOrigin() const {
    Size v = visibleSize();
    return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Vec2 Metrics::pixelToPoint(Vec2 pixel) const {
    float s = scale();
    Vec2 o = visibleOrigin();
    // Flips y: in that example pixel (0, 0), the top-left, becomes (0, 40 + 480 / 2) = (0, 280).
    return {o.x + pixel.x / s, o.y + (frame_.height - pixel.y) / s};
}

Vec2 Metrics::pointToPixel(Vec2 point) const {
    float s = scale();
    Vec2 o = visibleOrigin();
    return {(point.x - o.x) * s, frame_.height - (point.y - o.y) * s};
}

}  // namespace engine
