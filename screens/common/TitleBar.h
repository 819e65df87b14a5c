// The title bar across the top of the question screens. Those screens lay out at a scale held below the
// background's cover scale on tablets, where the bar picture at that scale stops short of the right edge;
// the bar's own colours carry it on to the edge.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

// Adds "menuTitle.png" to `layer` at z-order `z`, scaled by `scale`, at the top left of the visible area,
// with bands of the bar's colours behind it reaching the visible right edge when the picture does not.
// Returns the picture (owned by `layer`).
engine::Sprite* addTitleBar(engine::Node& layer, float scale, int z);
