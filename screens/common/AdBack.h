// The dark backdrop every screen that shows the banner lays under the banner area.
#pragma once

#include <string_view>

#include "platform/engine/Node.h"

// Adds a new "images/blackBg.png" sprite to `layer` at z-order 100, unscaled, centred on the visible width
// at height `y` (0: the layer's lower edge), shown or hidden by `visible`; logs "adBack shouldbe showed up"
// followed by `logSuffix` (" MenuScene", " Scroll"). Returns the sprite (owned by `layer`).
engine::Node* adBack(engine::Node& layer, bool visible, float y = 0.0f, std::string_view logSuffix = {});

// The y of the top edge of the backdrop adBack lays at height 0: what stands above it is clear of the
// banner area.
float adBackTop();
