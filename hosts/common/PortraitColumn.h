// The portrait column every host draws the app in: a window wider than 3:4 shows the app in a centred column
// of 3:4 with bars at its sides, a window narrower than 9:21 in a centred column of 9:21 with bars above and
// below, and any window between those shapes is the column itself. The app's frame is the column.
#pragma once

#include <cstdint>

namespace hosts {

// A rectangle of window pixels, origin top-left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// The widest and the narrowest shape (width : height) the app is drawn at.
inline constexpr int kWidestW = 3, kWidestH = 4;
inline constexpr int kNarrowestW = 9, kNarrowestH = 21;

// The bars' colour: the middle tone of the app's backgrounds, so that a column reads as the app and the
// bars as its surround. A screen drawn whole in a column of another shape has its margins in it too.
struct Rgb {
    std::uint8_t red, green, blue;
};
inline constexpr Rgb kBarColour{0xDF, 0xED, 0xEB};

// The column of a `width` x `height` pixel window: the window's own shape clamped into [9:21, 3:4], as
// large as the window allows, centred (an odd pixel of slack goes to the right or bottom bar). At least 1 x
// 1 pixel for any size, an empty or negative window included.
PixelBox portraitColumn(int width, int height);

}  // namespace hosts
