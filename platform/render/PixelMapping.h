// World design points to frame pixels (origin top-left, y down) for the no-border policy in force.
#pragma once

#include <cmath>

#include "platform/engine/Metrics.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace render {

struct PixelMapping {
    float scale = 1.0f;        // pixels per point
    engine::Vec2 origin;       // the world point at the bottom-left corner of the frame
    float frameHeight = 0.0f;  // pixels

    // The mapping of `metrics` (its frame size, the origin of what the frame shows, and scale).
    static PixelMapping of(const engine::Metrics& metrics) {
        return {metrics.scale(), metrics.shownOrigin(), metrics.frameSize().height};
    }
    bool operator==(const PixelMapping&) const = default;
    engine::Vec2 toPixel(engine::Vec2 p) const {
        return {(p.x - origin.x) * scale, frameHeight - (p.y - origin.y) * scale};
    }
    // The mapping as a transform, to be composed with a node's world transform.
    engine::Transform transform() const {
        engine::Transform t;
        t.m[0][0] = scale;
        t.m[0][2] = -origin.x * scale;
        t.m[1][1] = -scale;
        t.m[1][2] = frameHeight + origin.y * scale;
        return t;
    }
};

}  // namespace render
