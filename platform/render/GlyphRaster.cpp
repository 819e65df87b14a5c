// The glyph and pixel-quad decisions the software and the GPU renderer share.
#include "platform/render/GlyphRaster.h"

#include <cmath>

#include "platform/media/TextLayout.h"
#include "platform/render/QuadRasterizer.h"

namespace render {

namespace {
// Decides which glyph runs are plain, how big their glyphs are rasterised, and which bitmaps a
// walk may still rasterise. RunMapping::of classifies a run's transform once, and its result gives
// the pixel size handed to rasterOf glyph by glyph.
constexpr float kAxisTolerance = 1e-3f;  // pixels
}  // namespace

bool upright(const std::array<engine::Vec2, 4>& pc) {
    return std::abs(pc[0].y - pc[1].y) < kAxisTolerance && std::abs(pc[3].y - pc[2].y) < kAxisTolerance &&
           std::abs(pc[0].x - pc[3].x) < kAxisTolerance && std::abs(pc[1].x - pc[2].x) < kAxisTolerance;
}

int roundToInt(double v) {
    return QuadRasterizer::clampToInt(std::floor(v + 0.5), -(1 << 28), 1 << 28);
}

// The y scale must be about -s because text y points up and pixel y down. For other transforms the
// raster size comes from the square root of the area scale: stretching by 2 and 8 gives 4.
RunMapping RunMapping::of(const engine::Transform& t) {
    RunMapping r;
    r.m = t;
    float s = t.m[0][0];
    r.plain = s > 0 && std::abs(t.m[0][1]) < 1e-4f * s && std::abs(t.m[1][0]) < 1e-4f * s &&
              std::abs(t.m[2][0]) < 1e-7f && std::abs(t.m[2][1]) < 1e-7f && std::abs(t.m[2][2] - 1) < 1e-6f &&
              std::abs(t.m[1][1] + s) < 1e-3f * s;
    r.linear = std::sqrt(std::abs(t.m[0][0] * t.m[1][1] - t.m[0][1] * t.m[1][0]));
    return r;
}

std::shared_ptr<const media::Font::GlyphBitmap> rasterOf(const media::PlacedGlyph& g, float pixelSize,
                                                         PrepareBudget* preparing, bool& stop) {
    if (g.font == nullptr || g.size <= 0)
        return nullptr;
    // Written as a negation so that a size that is not a number is refused too.
    if (!(pixelSize > 0.5f) || pixelSize > 4096.0f)
        return nullptr;
    const bool rasterised = preparing == nullptr || g.font->hasRasterGlyph(g.codepoint, pixelSize);
    if (!rasterised && preparing->budget <= 0) {
        preparing->incomplete = true;
        stop = true;
        return nullptr;
    }
    auto bitmap = g.font->rasterGlyph(g.codepoint, pixelSize);
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0)
        return nullptr;
    if (!rasterised) {  // its size is known only now
        // The budget may go negative: with 100 left, a 20 x 30 glyph leaves -500, and the next
        // unrasterised one stops the walk.
        preparing->budget -= static_cast<long long>(bitmap->width) * bitmap->height;
        preparing->started = true;
    }
    return bitmap;
}

}  // namespace render
