// The screen scale every screen computes from its background picture: the factor at which the picture
// covers the whole visible area, and the layout scale the fitted screens draw their elements at.
#pragma once

#include <string_view>

#include "platform/engine/Size.h"

// max(visible width / size.width, visible height / size.height); 1 for an empty size.
float coverScale(engine::Size size);
// coverScale of the picture `imageName`'s size in points; 1 (with a log line) when it cannot be had.
float coverScale(std::string_view imageName);
// The layout scale for a background of `size` points: coverScale(size), but never more than the visible
// height's scale, and reduced in proportion on frames narrower than `layoutWidth` points; 1 for an empty
// size.
float layoutScale(engine::Size size, float layoutWidth);
