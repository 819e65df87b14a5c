// Scan conversion of a quadrilateral: the runs of pixels, row by row, whose centres lie inside it, cut to a
// clip rectangle. Coordinates out of all proportion (or not numbers) yield no pixel outside the clip.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Vec2.h"
#include "platform/render/PixelRect.h"

namespace render {

class QuadRasterizer {
public:
    // Calls span(y, x0, x1) for each row y of `clip` holding pixels x0 <= x < x1 inside the quad (corners
    // in pixel space, in order around it). A quad that crosses itself is filled between its outermost edges.
    template <class SpanFn>
    static void forEachSpan(const std::array<engine::Vec2, 4>& q, const PixelRect& clip, SpanFn&& span) {
        if (clip.empty())
            return;
        double ymin = q[0].y, ymax = q[0].y;
        for (const auto& p : q) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return;
            ymin = std::min<double>(ymin, p.y);
            ymax = std::max<double>(ymax, p.y);
        }
        int r0 = clampToInt(std::ceil(ymin - 0.5), clip.y0, clip.y1);
        int r1 = clampToInt(std::ceil(ymax - 0.5), clip.y0, clip.y1);
        for (int y = r0; y < r1; ++y) {
            double yc = y + 0.5, xl = 0, xr = 0;
            bool found = false;
            for (int e = 0; e < 4; ++e) {
                const engine::Vec2& a = q[e];
                const engine::Vec2& b = q[(e + 1) % 4];
                if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                    double x = a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) /
                                         (static_cast<double>(b.y) - a.y);
                    xl = found ? std::min(xl, x) : x;
                    xr = found ? std::max(xr, x) : x;
                    found = true;
                }
            }
            if (!found)
                continue;
            int x0 = clampToInt(std::ceil(xl - 0.5), clip.x0, clip.x1);
            int x1 = clampToInt(std::ceil(xr - 0.5), clip.x0, clip.x1);
            if (x0 < x1)
                span(y, x0, x1);
        }
    }

    // `v` limited to lo..hi before it becomes an integer (so huge values cannot overflow).
    static int clampToInt(double v, int lo, int hi) {
        if (!(v > lo))
            return lo;
        if (!(v < hi))
            return hi;
        return static_cast<int>(v);
    }
};

}  // namespace render
