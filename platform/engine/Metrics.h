// Screen metrics: the frame in pixels, the design resolution with the no-border policy, the content scale
// factor, and the visible origin and size every screen lays itself out against. A screen laid out for one
// frame and shown in a frame of another shape (a window resized under it) is drawn whole, as large as fits
// and centred: the metrics of that showing come from laidOutFor().
#pragma once

#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"

namespace engine {

enum class ResolutionPolicy { NoBorder };

class Metrics {
public:
    // The render surface in pixels.
    void setFrameSize(Size pixels) { frame_ = pixels; }
    Size frameSize() const { return frame_; }
    // These metrics with the visible area of a frame of `layoutFrame` pixels (what a screen built then laid
    // itself out against), shown in this frame. A zero size, or the frame's own, gives these metrics.
    Metrics laidOutFor(Size layoutFrame) const;
    // The frame size the visible area comes from: the one given to laidOutFor(), else the frame.
    Size layoutFrame() const { return layout_.width > 0 && layout_.height > 0 ? layout_ : frame_; }
    void setDesignResolution(Size points, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    // Pixels of an image per point (2: a W x H pixel image is W/2 x H/2 points).
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }
    // Frame pixels per design point: max(frame.w / design.w, frame.h / design.h); for a layout of another
    // frame, the largest scale at which its visible area fits the frame.
    float scale() const;
    // The part of the design area laid out against: that of the layout frame under the no-border policy.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // The part of the design area the whole frame shows: the visible area, with margins around it on one
    // axis when the layout frame has another shape than the frame (centred on the design area's centre).
    Size shownSize() const;
    Vec2 shownOrigin() const;
    // Frame pixel coordinates (origin top-left, y down) to design points, and back.
    Vec2 pixelToPoint(Vec2 pixel) const;
    Vec2 pointToPixel(Vec2 point) const;

private:
    bool laidOutElsewhere() const;

    Size frame_{480, 320};
    Size layout_{0, 0};  // none: the frame itself
    Size design_{480, 320};
    float contentScale_ = 1.0f;
};

}  // namespace engine
