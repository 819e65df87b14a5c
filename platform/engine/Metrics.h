// Screen metrics: the frame in pixels, the design resolution with the no-border policy, the content scale
// factor, and the visible origin and size every screen lays itself out against.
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
    void setDesignResolution(Size points, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    // Pixels of an image per point (2: a W x H pixel image is W/2 x H/2 points).
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }
    // Frame pixels per design point: max(frame.w / design.w, frame.h / design.h).
    float scale() const;
    // The part of the design area the frame shows.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Frame pixel coordinates (origin top-left, y down) to design points, and back.
    Vec2 pixelToPoint(Vec2 pixel) const;
    Vec2 pointToPixel(Vec2 point) const;

private:
    Size frame_{480, 320};
    Size design_{480, 320};
    float contentScale_ = 1.0f;
};

}  // namespace engine
