// The column's arithmetic, in integers so that every host gets the same pixels for the same window.
#include "hosts/common/PortraitColumn.h"

#include <algorithm>

namespace hosts {

PixelBox portraitColumn(int width, int height) {
    const long long w = std::max(width, 1);
    const long long h = std::max(height, 1);
    long long cw = w, ch = h;
    if (w * kWidestH > h * kWidestW)  // wider than 3:4: the full height, a 3:4 width
        cw = std::max(1LL, (h * kWidestW + kWidestH / 2) / kWidestH);
    else if (w * kNarrowestH < h * kNarrowestW)  // narrower than 9:21: the full width, a 9:21 height
        ch = std::max(1LL, (w * kNarrowestH + kNarrowestW / 2) / kNarrowestW);
    cw = std::min(cw, w);
    ch = std::min(ch, h);
    return {static_cast<int>((w - cw) / 2), static_cast<int>((h - ch) / 2), static_cast<int>(cw),
            static_cast<int>(ch)};
}

}  // namespace hosts
