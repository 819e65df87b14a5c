// The pixel comparison.
#include "platform/render/gl/Agreement.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/Blend.h"

namespace render::gl {

// Compares two frames pixel by pixel for the close share, then block by block for the worst mean
// colour difference. Frames that are empty or differ in size return the defaults, whose zero share
// makes holds() false.
Agreement Agreement::of(const Framebuffer& a, const Framebuffer& b) {
    Agreement out;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    if (w <= 0 || h <= 0 || a.width() != b.width() || a.height() != b.height())
        return out;
    auto diff = [&](int x, int y, int c) {
        return std::abs(Blend::channel(a.row(y)[x], c) - Blend::channel(b.row(y)[x], c));
    };
    long long close = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            close += std::max({diff(x, y, 0), diff(x, y, 1), diff(x, y, 2), diff(x, y, 3)}) <= 8;
    out.within = static_cast<double>(close) / (static_cast<double>(w) * h);
    // Only whole blocks count: at width 10 they start at 0 and 4.
    for (int by = 0; by + 4 <= h; by += 4)
        for (int bx = 0; bx + 4 <= w; bx += 4) {
            int sum = 0;
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x)
                    sum += diff(x, y, 0) + diff(x, y, 1) + diff(x, y, 2);
            // 48 is 16 pixels times three colour channels; alpha counts only in the share above.
            out.worstBlock = std::max(out.worstBlock, sum / 48.0);
        }
    return out;
}

}  // namespace render::gl
