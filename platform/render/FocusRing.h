// The keyboard focus ring: a sun-yellow band with ink edges on both sides, just outside a button's box,
// so that it shows on the sky, on paper and on dark plates alike (colours from the style guide).
#pragma once

#include "platform/engine/DrawList.h"
#include "platform/engine/Rect.h"

namespace render {

struct FocusRing {
    // Width in points of the yellow band and of each ink edge.
    static constexpr float kBand = 1.5f;
    static constexpr float kEdge = 0.75f;

    // Adds the ring around `box` (world points) to `list`, drawn over everything before it.
    static void add(engine::DrawList& list, const engine::Rect& box);
};

}  // namespace render
