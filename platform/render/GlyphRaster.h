// What both renderers, software and GPU, decide alike before they draw a glyph run: whether the run is plain
// (upright, scaled uniformly, moved: glyphs land on whole pixels), the size its glyphs are rasterised at, and
// the raster of each glyph within a prepare walk's budget; and the small pixel-quad tests both use. Kept in
// one place so the two renderers draw text from the same bitmaps.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"
#include "platform/media/Font.h"
#include "platform/render/PrepareBudget.h"

namespace media {
struct PlacedGlyph;
}

namespace render {

// True when the pixel quad is an upright rectangle (possibly mirrored).
bool upright(const std::array<engine::Vec2, 4>& pc);

// The nearest whole pixel, held inside the range the rasteriser works in.
int roundToInt(double v);

// A glyph run's text-to-pixel transform, read once for the whole run.
struct RunMapping {
    engine::Transform m;
    bool plain = false;  // only scales uniformly and moves (the common case of a label)
    float linear = 0;    // the transform's linear scale, for turned or stretched text

    static RunMapping of(const engine::Transform& textToPixels);
    // The raster size in pixels of a glyph of `size` points.
    float pixelSize(float size) const { return size * (plain ? m.m[0][0] : linear); }
};

// The raster of a TrueType glyph at `pixelSize`, or null when there is nothing to draw (no font, no size, an
// empty or absurd raster). Inside a prepare walk (`preparing` set) a glyph not yet rasterised spends its
// pixels of the budget; when the budget is out `stop` is set, the walk noted incomplete, and null returned.
std::shared_ptr<const media::Font::GlyphBitmap> rasterOf(const media::PlacedGlyph& g, float pixelSize,
                                                         PrepareBudget* preparing, bool& stop);

}  // namespace render
