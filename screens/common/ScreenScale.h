// The screen scale every screen computes from its background picture: the factor at which the picture
// covers the whole visible area.
#pragma once

#include <string_view>

#include "platform/engine/Size.h"

// max(visible width / size.width, visible height / size.height); 1 for an empty size.
float coverScale(engine::Size size);
// coverScale of the picture `imageName`'s size in points; 1 (with a log line) when it cannot be had.
float coverScale(std::string_view imageName);
