// A half-open rectangle of whole pixels (x0 <= x < x1, y0 <= y < y1), y down: clip regions and blits.
#pragma once

#include <algorithm>

namespace render {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // The overlap of two rectangles (empty when they do not meet).
    PixelRect intersect(const PixelRect& o) const {
        PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (r.empty())
            return {r.x0, r.y0, r.x0, r.y0};
        return r;
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace render
