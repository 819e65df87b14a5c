// Draws a draw list into a framebuffer: image quads sampled bilinearly from the densest variant, colour
// quads, glyph runs (TrueType coverage at the size shown, bitmap-font glyphs from their page), and the clip
// stack. Items are drawn in list order; nothing is ever written outside the framebuffer or the clip.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/render/Blend.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelMapping.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PrepareBudget.h"
#include "platform/render/TextureCache.h"

namespace render {

class Renderer {
public:
    // Clears `target` to `background` (unless the first item covers it opaquely anyway), then draws every
    // item of `list`, with world points mapped to pixels through `mapping`.
    void render(const engine::DrawList& list, const PixelMapping& mapping, Framebuffer& target,
                engine::Color4B background = {0, 0, 0, 255});
    // Makes ahead the textures a later render() of `list` into `target` will ask for (pictures converted,
    // upright boxes resampled to their size, glyphs rasterised and coloured), spending at most `budget`
    // pixels of resampling and glyph work; draws nothing and waits for no picture still decoding. Returns
    // true when everything is ready. The frames drawn later are the same as without it.
    bool prepare(const engine::DrawList& list, const PixelMapping& mapping, const Framebuffer& target,
                 long long budget);
    // The textures kept between frames.
    TextureCache& cache() { return cache_; }

private:
    using Quad = std::array<engine::Vec2, 4>;

    void draw(const engine::ImageQuad& q);
    void draw(const engine::ColorQuad& q);
    void draw(const engine::GlyphRun& run);
    void draw(const engine::ClipPush& c);
    void draw(const engine::ClipPop&);
    // Draws texels [u0, u1) x [v0, v1) of `source` onto the pixel quad `pc` (bottom-left, bottom-right,
    // top-right, top-left of the source box).
    void drawTexture(const TextureCache::Source& source, double u0, double v0, double u1, double v1,
                     const Quad& pc, Blend::Modulation mod);
    void drawProjected(const Texture& tex, const TexelBounds& bounds, double u0, double v0, double u1,
                       double v1, const Quad& pc, Blend::Modulation mod);
    // Resamples `key`'s box of `tex` straight into the frame with its top-left pixel at (x, y).
    void drawResampled(const Texture& tex, const TextureCache::ScaledKey& key, int x, int y,
                       Blend::Modulation mod);
    void blit(const Texture& tex, int x, int y, Blend::Modulation mod);
    Quad toPixels(const Quad& world) const;
    // True when `item` alone paints every pixel of the frame opaquely.
    bool coversFrame(const engine::DrawItem& item);
    const PixelRect& clip() const { return clips_.back(); }

    // Work left to a prepare() walk (null while rendering) and whether it had to leave something out.
    using Preparing = PrepareBudget;

    TextureCache cache_;
    Preparing* preparing_ = nullptr;
    std::vector<PixelRect> clips_;
    Framebuffer* target_ = nullptr;
    PixelMapping mapping_;
};

}  // namespace render
