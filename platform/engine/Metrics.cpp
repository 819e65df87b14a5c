// The no-border policy: the design area scaled uniformly to cover the frame.
#include "platform/engine/Metrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Metrics::setDesignResolution(Size points, ResolutionPolicy) {
    // A zero or negative size is ignored, so design_ stays positive and coverScale() never divides
    // by zero.
    if (points.width > 0 && points.height > 0)
        design_ = points;
}

namespace {

// Pixels per point of the no-border policy for a frame of `frame` pixels.
float coverScale(Size frame, Size design) {
    // The larger ratio fills the frame on both axes and crops one: 1280 x 640 over 480 x 320 gives
    // max(2.67, 2) = 2.67, which leaves 480 x 240 points visible.
    return std::max(frame.width / design.width, frame.height / design.height);
}

}  // namespace

Metrics Metrics::laidOutFor(Size layoutFrame) const {
    Metrics m = *this;
    m.layout_ = layoutFrame;
    return m;
}

// scale() calls this method, so the comparison works from coverScale() directly; going through
// scale() would recurse.
bool Metrics::laidOutElsewhere() const {
    const Size l = layoutFrame();
    if (l == frame_ || frame_.width <= 0 || frame_.height <= 0)
        return false;
    // A frame of the same shape shows the same visible area: only the scale differs.
    const float s = coverScale(frame_, design_);
    const Size v = visibleSize();
    return std::abs(v.width - frame_.width / s) > 1e-3f || std::abs(v.height - frame_.height / s) > 1e-3f;
}

float Metrics::scale() const {
    if (frame_.width <= 0 || frame_.height <= 0)
        return 1.0f;
    if (!laidOutElsewhere())
        return coverScale(frame_, design_);
    const Size v = visibleSize();
    // The smaller ratio fits the whole visible area: 480 x 240 points in a 960 x 640 frame give
    // min(2, 2.67) = 2. shownSize() is then 480 x 320, a margin of 40 points above and below.
    return std::min(frame_.width / v.width, frame_.height / v.height);
}

Size Metrics::visibleSize() const {
    const Size l = layoutFrame();
    if (l.width <= 0 || l.height <= 0)
        return design_;
    float s = coverScale(l, design_);
    return {l.width / s, l.height / s};
}

Vec2 Metrics::visibleOrigin() const {
    Size v = visibleSize();
    return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Size Metrics::shownSize() const {
    if (!laidOutElsewhere())
        return visibleSize();
    float s = scale();
    return {frame_.width / s, frame_.height / s};
}

Vec2 Metrics::shownOrigin() const {
    if (!laidOutElsewhere())
        return visibleOrigin();
    Size v = shownSize();
    return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Vec2 Metrics::pixelToPoint(Vec2 pixel) const {
    float s = scale();
    Vec2 o = shownOrigin();
    // Pixel y grows downwards and point y upwards, hence the flip: at scale 2, origin 0 and a
    // frame 640 high, pixel y 40 becomes point y 300.
    return {o.x + pixel.x / s, o.y + (frame_.height - pixel.y) / s};
}

Vec2 Metrics::pointToPixel(Vec2 point) const {
    float s = scale();
    Vec2 o = shownOrigin();
    return {(point.x - o.x) * s, frame_.height - (point.y - o.y) * s};
}

}  // namespace engine
