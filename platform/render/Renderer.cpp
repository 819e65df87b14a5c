// The draw-list walk and the ways a texture reaches the frame: upright quads resampled row by row (straight
// into the frame the first time, from a kept copy after that), per-pixel projective sampling for turned
// ones (ProjectiveSpan), and glyph coverage blended straight in.
#include "platform/render/Renderer.h"

#include <cmath>
#include <cstring>

#include "platform/host/Log.h"
#include "platform/media/Image.h"
#include "platform/media/TextLayout.h"
#include "platform/render/GlyphRaster.h"
#include "platform/render/ProjectiveMap.h"
#include "platform/render/ProjectiveSpan.h"
#include "platform/render/QuadRasterizer.h"
#include "platform/render/Resampler.h"
#include "platform/render/RowBands.h"

namespace render {

// Draws a list into the target by visiting its items in order, each through the draw() overload
// for its type. Images and glyphs not on whole pixels go through drawTexture, which picks a cached
// copy (blit), a direct resample (drawResampled) or per-pixel sampling (drawProjected). The
// overloads share target_, mapping_ and the clip stack, which must be set before the first item.
// prepare() walks the same overloads with preparing_ set, so that they fill cache_ and leave the
// frame's pixels alone.
void Renderer::render(const engine::DrawList& list, const PixelMapping& mapping, Framebuffer& target,
                      engine::Color4B background) {
    target_ = &target;
    mapping_ = mapping;
    // The bottom entry is the whole frame. Later clips are intersected with it, which keeps the
    // row writes inside the buffer.
    clips_.assign(1, PixelRect{0, 0, target.width(), target.height()});
    if (target.empty())
        return;
    const auto& items = list.items();
    // The fill is skipped when the first item will overwrite the whole frame anyway. coversFrame
    // reads target_ and mapping_, so both are set by now.
    if (items.empty() || !coversFrame(items.front()))
        target.fill(background);
    for (const auto& item : items)
        std::visit([this](const auto& it) { draw(it); }, item);
    if (clips_.size() != 1)
        host::log(host::LogLevel::Warn, "render", "clip pushes and pops do not match in the frame");
    cache_.endFrame();
    target_ = nullptr;
}

// Does ahead of time the cache work that render() would need for this list, within `budget`
// pixels. False means that something was put off and another walk is needed; a refused item does
// not end the walk, so later items already cached are still visited.
bool Renderer::prepare(const engine::DrawList& list, const PixelMapping& mapping, const Framebuffer& target,
                       long long budget) {
    if (target.empty())
        return true;
    Preparing preparing{budget, false};
    preparing_ = &preparing;
    // Nothing is written through target_ while preparing_ is set.
    target_ = const_cast<Framebuffer*>(&target);
    mapping_ = mapping;
    // ClipPush needs a bottom entry here as well. Clips do not limit what is prepared: drawTexture
    // makes a scaled copy without looking at the clip.
    clips_.assign(1, PixelRect{0, 0, target.width(), target.height()});
    for (const auto& item : list.items())
        std::visit([this](const auto& it) { draw(it); }, item);
    // It points at a local variable, and while it is set the draw() overloads write no pixels, so
    // it must be cleared before the next render().
    preparing_ = nullptr;
    target_ = nullptr;
    return !preparing.incomplete;
}

Renderer::Quad Renderer::toPixels(const Quad& world) const {
    Quad q;
    for (int i = 0; i < 4; ++i)
        q[i] = mapping_.toPixel(world[i]);
    return q;
}

// Tells whether an item hides the background completely. A false answer only costs a fill, so
// anything doubtful, such as a turned quad or a glyph run, counts as not covering.
bool Renderer::coversFrame(const engine::DrawItem& item) {
    const Quad* corners = nullptr;
    if (const auto* c = std::get_if<engine::ColorQuad>(&item)) {
        if (c->color.a != 255)
            return false;
        corners = &c->corners;
    } else if (const auto* q = std::get_if<engine::ImageQuad>(&item)) {
        if (q->image == nullptr || q->opacity != 255)
            return false;
        auto source = cache_.image(*q->image);
        if (source.texture == nullptr || !source.texture->opaque())
            return false;
        corners = &q->corners;
    } else {
        return false;
    }
    Quad pc = toPixels(*corners);
    if (!upright(pc))
        return false;
    // A mirrored quad has its left and right or top and bottom corners swapped, hence the minmax.
    // For images the rounding matches drawTexture: a left edge at 0.4 lands on pixel 0 and still
    // covers.
    auto [x0, x1] = std::minmax(pc[0].x, pc[1].x);
    auto [y0, y1] = std::minmax(pc[0].y, pc[3].y);
    return roundToInt(x0) <= 0 && roundToInt(y0) <= 0 && roundToInt(x1) >= target_->width() &&
           roundToInt(y1) >= target_->height();
}

void Renderer::draw(const engine::ImageQuad& q) {
    if (q.image == nullptr || q.opacity == 0)
        return;
    if (preparing_ != nullptr && !q.image->pixelsReady()) {
        preparing_->incomplete = true;  // still decoding ahead: looked at again next time
        return;
    }
    // Only an image not yet cached is charged, by its full size: 1000 x 500 costs 500000. When
    // that is refused the scaled copy is left too, since it is made from this source.
    if (preparing_ != nullptr && !cache_.hasImage(*q.image)) {
        if (!preparing_->take(static_cast<long long>(q.image->pixels().width) * q.image->pixels().height))
            return;
    }
    auto source = cache_.image(*q.image);
    if (source.texture == nullptr)
        return;
    // The source rectangle is in points and the texture in texels: at density 2, a minX of 10
    // becomes texel 20.
    double d = q.image->density();
    drawTexture(source, q.source.minX() * d, q.source.minY() * d, q.source.maxX() * d, q.source.maxY() * d,
                toPixels(q.corners), Blend::Modulation::of(q.tint, q.opacity));
}

// A flat colour needs nothing from the cache, so a prepare walk passes it by.
void Renderer::draw(const engine::ColorQuad& q) {
    if (q.color.a == 0 || preparing_ != nullptr)
        return;
    std::uint32_t color = Blend::premultiply(q.color);
    QuadRasterizer::forEachSpan(toPixels(q.corners), clip(), [&](int y, int x0, int x1) {
        Blend::fillRow(target_->row(y) + x0, x1 - x0, color);
    });
}

// Glyphs with a page are cut from that image; the others are rasterised from their font. Plain
// runs blit coloured bitmaps at whole pixels, and other runs draw the coverage as a texture
// through the transform.
void Renderer::draw(const engine::GlyphRun& run) {
    if (run.layout == nullptr || run.opacity == 0)
        return;
    // The run's world transform applies first, then the mapping to pixels; the order of the
    // product matters.
    const RunMapping rm = RunMapping::of(mapping_.transform() * run.world);
    const engine::Transform& m = rm.m;
    const bool plain = rm.plain;
    Blend::Modulation mod = Blend::Modulation::of(run.color, run.opacity);
    for (const auto& line : run.layout->lines()) {
        for (const auto& g : line.glyphs) {
            if (g.page != nullptr) {
                // Only this glyph is passed over, so the rest of the run can still be prepared.
                if (preparing_ != nullptr && !g.page->pixelsReady()) {
                    preparing_->incomplete = true;
                    continue;
                }
                auto source = cache_.image(*g.page);
                if (source.texture == nullptr)
                    continue;
                double d = g.page->density();
                Quad box = m.corners(engine::Rect(g.boxX, g.boxY, g.boxW, g.boxH));
                drawTexture(source, g.sourceX * d, g.sourceY * d, (g.sourceX + g.sourceW) * d,
                            (g.sourceY + g.sourceH) * d, box, mod);
                continue;
            }
            const float pixelSize = rm.pixelSize(g.size);
            bool stop = false;
            auto bitmap = rasterOf(g, pixelSize, preparing_, stop);
            // The budget is spent, so the rest of the run waits for a later walk; rasterOf has
            // already marked this one incomplete.
            if (stop)
                return;
            if (!bitmap)
                continue;
            // The choice must match the drawing below, or the walk would fill a cache entry that
            // the frame does not ask for.
            if (preparing_ != nullptr) {
                if (plain)
                    cache_.coloredGlyph(bitmap, run.color, run.opacity);
                else
                    cache_.glyph(bitmap);
                continue;
            }
            if (plain) {
                // Only the pen is rounded, so one bitmap serves whatever the fraction: a pen at
                // 10.6 with left -1 starts at pixel 11 - 1 = 10. Colour and opacity are already in
                // the cached copy.
                engine::Vec2 pen = m.apply({g.x, g.y});
                blit(cache_.coloredGlyph(bitmap, run.color, run.opacity), roundToInt(pen.x) + bitmap->left,
                     roundToInt(pen.y) + bitmap->top, {});
                continue;
            }
            // Turned or stretched text: the coverage drawn as a texture through the whole transform.
            float k = pixelSize / g.size;  // raster pixels per text point
            // The raster's offsets count pixels downwards, the box points upwards. With k = 2, top
            // -28 and height 30, the lower edge lies (-28 + 30) / 2 = 1 point below g.y.
            engine::Rect box(g.x + bitmap->left / k, g.y - (bitmap->top + bitmap->height) / k,
                             bitmap->width / k, bitmap->height / k);
            drawTexture(cache_.glyph(bitmap), 0, 0, bitmap->width, bitmap->height, m.corners(box), mod);
        }
    }
}

// Pushes the overlap with the current clip, so a nested clip can only shrink the region. The y
// flip swaps top and bottom, which the min and max below put in order.
void Renderer::draw(const engine::ClipPush& c) {
    engine::Vec2 a = mapping_.toPixel({c.rect.minX(), c.rect.maxY()});
    engine::Vec2 b = mapping_.toPixel({c.rect.maxX(), c.rect.minY()});
    PixelRect r{roundToInt(std::min(a.x, b.x)), roundToInt(std::min(a.y, b.y)),
                roundToInt(std::max(a.x, b.x)), roundToInt(std::max(a.y, b.y))};
    // Rounding would turn a coordinate that is not a number into a huge negative one. An empty
    // clip is pushed instead, so the matching pop still has an entry to remove.
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
        r = {};
    clips_.push_back(clip().intersect(r));
}

void Renderer::draw(const engine::ClipPop&) {
    // The whole-frame entry stays even when there are more pops than pushes, because the drawing
    // needs a current clip.
    if (clips_.size() > 1)
        clips_.pop_back();
}

// Draws the texel rectangle u0..u1, v0..v1 onto a pixel quad, with v0 at corner 3 and v1 at corner
// 0. In a prepare walk it makes the scaled copy at most.
void Renderer::drawTexture(const TextureCache::Source& source, double u0, double v0, double u1, double v1,
                           const Quad& pc, Blend::Modulation mod) {
    if (source.texture == nullptr || source.texture->empty() || mod.a == 0)
        return;
    const Texture& tex = *source.texture;
    TexelBounds bounds = tex.boundsOf(u0, v0, u1, v1);
    if (upright(pc)) {
        double xa = std::min(pc[0].x, pc[1].x), xb = std::max(pc[0].x, pc[1].x);
        double ya = std::min(pc[0].y, pc[3].y), yb = std::max(pc[0].y, pc[3].y);
        // Each edge is rounded by itself, so quads sharing an edge meet without gap or overlap:
        // 10.4 to 20.6 fills pixels 10 to 20, and a neighbour starting at 20.6 begins at 21.
        int x0 = roundToInt(xa), x1 = roundToInt(xb), y0 = roundToInt(ya), y1 = roundToInt(yb);
        // Resampled copies are kept only for sizes that fit well inside a few frames.
        double area = static_cast<double>(x1 - x0) * (y1 - y0);
        double frame = static_cast<double>(target_->width()) * target_->height();
        if (x1 <= x0 || y1 <= y0)
            return;
        // A 100 x 100 frame allows copies of up to 44096 pixels. Bigger quads fall through to
        // drawProjected, which samples only the pixels inside the clip.
        if (area <= 4 * frame + 4096) {
            TextureCache::ScaledKey key;
            key.serial = source.serial;
            key.bounds = bounds;
            // A mirrored quad swaps the ends of its source range, so it has a key, and thus a
            // copy, of its own.
            bool mirrorX = pc[0].x > pc[1].x, mirrorY = pc[3].y > pc[0].y;
            key.u0 = static_cast<float>(mirrorX ? u1 : u0);
            key.u1 = static_cast<float>(mirrorX ? u0 : u1);
            key.v0 = static_cast<float>(mirrorY ? v1 : v0);
            key.v1 = static_cast<float>(mirrorY ? v0 : v1);
            key.width = x1 - x0;
            key.height = y1 - y0;
            if (preparing_ != nullptr) {
                if (cache_.hasScaled(key)) {
                    cache_.makeScaled(source, key);  // only marks it used
                } else if (preparing_->take(static_cast<long long>(key.width) * key.height)) {
                    cache_.makeScaled(source, key);
                }
                return;
            }
            const Texture* resampled = cache_.scaled(source, key);
            // No copy is kept yet, so the quad is resampled straight into the frame. Otherwise a
            // copy with the tint and opacity worked in is preferred, and failing that the plain
            // copy is modulated while blending.
            if (resampled == nullptr)
                drawResampled(tex, key, x0, y0, mod);
            else if (const Texture* ready = mod.identity() ? nullptr : cache_.scaledModulated(key, mod))
                blit(*ready, x0, y0, {});
            else
                blit(*resampled, x0, y0, mod);
            return;
        }
    }
    if (preparing_ != nullptr)
        return;  // turned quads are sampled from the source, which is ready by now
    drawProjected(tex, bounds, u0, v0, u1, v1, pc, mod);
}

// Works backwards from the frame: the map takes pixels to texels, so each covered pixel looks up
// its own source point and no holes appear.
void Renderer::drawProjected(const Texture& tex, const TexelBounds& bounds, double u0, double v0, double u1,
                             double v1, const Quad& pc, Blend::Modulation mod) {
    // Listed in the order of the quad's corners: bottom left, bottom right, top right, top left.
    // Texel rows run downwards, so the bottom corners take v1.
    Quad texels{engine::Vec2(static_cast<float>(u0), static_cast<float>(v1)),
                engine::Vec2(static_cast<float>(u1), static_cast<float>(v1)),
                engine::Vec2(static_cast<float>(u1), static_cast<float>(v0)),
                engine::Vec2(static_cast<float>(u0), static_cast<float>(v0))};
    auto map = ProjectiveMap::between(pc, texels);
    if (!map)
        return;
    // The rows are gathered first and then sampled in bands, so that a turned full-screen card (a page
    // turn) is shared out like a picture's first draw.
    struct Span {
        int y, x0, x1;
    };
    std::vector<Span> spans;
    long long pixels = 0;
    // At most one span comes per row, so bands holding different spans write to different rows of
    // the frame.
    QuadRasterizer::forEachSpan(pc, clip(), [&](int y, int x0, int x1) {
        spans.push_back({y, x0, x1});
        pixels += x1 - x0;
    });
    if (spans.empty())
        return;
    // The mean row width tells RowBands how much work a row is: rows of 10, 20 and 30 pixels give
    // 20. The check above rules out a division by zero.
    const int width = static_cast<int>(pixels / static_cast<long long>(spans.size()));
    // Samples of an opaque texture are opaque: drawn unmodulated they go straight into the frame.
    const bool copy = tex.opaque() && mod.identity();
    RowBands::run(0, static_cast<int>(spans.size()), width, [&](int first, int last) {
        // Each band has its own scratch row, so bands share nothing they write to.
        std::vector<std::uint32_t> row;
        for (int k = first; k < last; ++k) {
            const Span& s = spans[static_cast<std::size_t>(k)];
            const int n = s.x1 - s.x0;
            std::uint32_t* dst = target_->row(s.y) + s.x0;
            if (copy) {
                ProjectiveSpan::sample(*map, tex, bounds, s.y, s.x0, n, dst);
                continue;
            }
            row.resize(static_cast<std::size_t>(n));
            ProjectiveSpan::sample(*map, tex, bounds, s.y, s.x0, n, row.data());
            if (mod.identity())
                Blend::overRow(dst, row.data(), n);
            else
                Blend::overRowModulated(dst, row.data(), n, mod);
        }
    });
}

// Draws the pixels a scaled copy would hold without keeping them; x and y are the frame position
// of its top left pixel.
void Renderer::drawResampled(const Texture& tex, const TextureCache::ScaledKey& key, int x, int y,
                             Blend::Modulation mod) {
    PixelRect r = clip().intersect({x, y, x + key.width, y + key.height});
    if (r.empty())
        return;
    // Set up for the full size even when the clip cuts the quad, so a visible pixel gets the same
    // source position as in an uncut draw.
    const Resampler resampler(tex, key.bounds, key.u0, key.v0, key.u1, key.v1, key.width, key.height);
    const bool copy = tex.opaque() && mod.identity();
    const int n = r.x1 - r.x0;
    RowBands::run(r.y0, r.y1, n, [&](int first, int last) {
        Resampler band = resampler;  // each band keeps its own rows resampled across
        std::vector<std::uint32_t> buffer(copy ? 0 : static_cast<std::size_t>(n));
        for (int row = first; row < last; ++row) {
            std::uint32_t* dst = target_->row(row) + r.x0;
            if (copy) {
                // Rows and columns count from the quad's corner, not the frame's: with y = 100,
                // frame row 105 is row 5.
                band.row(row - y, r.x0 - x, r.x1 - x, dst);
                continue;
            }
            band.row(row - y, r.x0 - x, r.x1 - x, buffer.data());
            if (mod.identity())
                Blend::overRow(dst, buffer.data(), n);
            else
                Blend::overRowModulated(dst, buffer.data(), n, mod);
        }
    });
}

// Draws a texture one to one at (x, y), cut to the clip; scaling has been done by the caller.
void Renderer::blit(const Texture& tex, int x, int y, Blend::Modulation mod) {
    PixelRect r = clip().intersect({x, y, x + tex.width(), y + tex.height()});
    if (r.empty())
        return;
    bool copy = tex.opaque() && mod.identity();
    for (int row = r.y0; row < r.y1; ++row) {
        // Only the part of the row that is not fully transparent.
        Texture::Span span = tex.span(row - y);
        // With x = 50, a span of 3 to 20 and a clip starting at 55, x0 is 55 and x1 is 70, and the
        // source is read from column 5.
        int x0 = std::max(r.x0, x + span.first), x1 = std::min(r.x1, x + span.last);
        int n = x1 - x0;
        if (n <= 0)
            continue;
        const std::uint32_t* src = tex.row(row - y) + (x0 - x);
        std::uint32_t* dst = target_->row(row) + x0;
        // Rows of the frame lie far apart: ask for the one after next while this one is blended.
        if (!copy && row + 2 < r.y1) {
            const std::uint32_t* ahead = target_->row(row + 2) + x0;
            // Sixteen pixels are 64 bytes, a common cache line size, so one request per line is
            // enough; the 1 asks for the line for writing.
            for (int i = 0; i < n; i += 16)
                __builtin_prefetch(ahead + i, 1);
        }
        if (copy)
            std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
        else if (mod.identity())
            Blend::overRow(dst, src, n);
        else
            Blend::overRowModulated(dst, src, n, mod);
    }
}

}  // namespace render
