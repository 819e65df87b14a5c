// Texture conversion and bilinear sampling in 8-bit fixed point (two channels per 32-bit lane pair).
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/Blend.h"
#include "platform/render/Resampler.h"
#include "platform/render/RowBands.h"

namespace render {

// Turns straight RGBA bytes, coverage bytes or a box of another texture into premultiplied 32-bit
// texels, and samples them bilinearly with integer weights in 1/256 steps. Reads go through
// texels(), which picks borrowed bytes or the owned vector, so sampling works the same on both.
// Large fills go through RowBands, each band writing only its own rows. A new texture starts all
// zero and not marked opaque, with negative sizes taken as zero.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      texels_(static_cast<std::size_t>(width_) * height_, 0u) {}

Texture Texture::fromStraight(int width, int height, const std::uint8_t* rgba) {
    Texture t(width, height);
    // A screen-sized picture is converted in bands of rows, like a resampling.
    std::atomic<bool> opaque = true;
    RowBands::run(0, t.height_, t.width_, [&](int first, int last) {
        bool bandOpaque = true;
        const std::size_t end = static_cast<std::size_t>(last) * t.width_;
        for (std::size_t i = static_cast<std::size_t>(first) * t.width_; i < end; ++i) {
            const std::uint8_t* p = rgba + 4 * i;
            t.texels_[i] = Blend::premultiply({p[0], p[1], p[2], p[3]});
            bandOpaque = bandOpaque && p[3] == 255;
        }
        // Bands may run at once, so each gathers its own flag and writes the shared one at most
        // once. It only goes from true to false, so the order in which bands finish does not
        // matter.
        if (!bandOpaque)
            opaque = false;
    });
    t.opaque_ = opaque && !t.texels_.empty();
    return t;
}

Texture Texture::borrowOpaque(int width, int height, const std::uint8_t* rgba) {
    Texture t;
    if (width <= 0 || height <= 0 || rgba == nullptr)
        return t;
    t.width_ = width;
    t.height_ = height;
    t.opaque_ = true;
    t.borrowed_ = rgba;
    return t;
}

Texture Texture::resampled(const Texture& src, const TexelBounds& b, float u0, float v0, float u1, float v1,
                           int width, int height) {
    Texture out(width, height);
    if (out.empty() || src.empty())
        return out;
    const Resampler resampler(src, b, u0, v0, u1, v1, out.width_, out.height_);
    RowBands::run(0, out.height_, out.width_, [&](int first, int last) {
        // Each band needs its own copy, because row() keeps the source rows it has resampled
        // inside the object.
        Resampler band = resampler;
        for (int y = first; y < last; ++y)
            band.row(y, 0, out.width_, out.row(y));
    });
    out.opaque_ = src.opaque_;
    return out;
}

Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage) {
    Texture t(width, height);
    // The multiplication repeats the byte in all four channels: 0x80 becomes 0x80808080, already
    // premultiplied.
    for (std::size_t i = 0; i < t.texels_.size(); ++i)
        t.texels_[i] = coverage[i] * 0x01010101u;
    return t;
}

void Texture::findSpans() {
    spans_.assign(static_cast<std::size_t>(height_), Span{});
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* r = texels() + static_cast<std::size_t>(y) * width_;
        int a = 0, b = width_;
        while (a < b && r[a] == 0)
            ++a;
        while (b > a && r[b - 1] == 0)
            --b;
        spans_[static_cast<std::size_t>(y)] = {a, b};
    }
}

TexelBounds Texture::boundsIn(int width, int height, double x0, double y0, double x1, double y1) {
    // The 1e-6 slack absorbs rounding in box edges: 2.9999999 starts at texel 3, and an end of
    // 5.0000001 stops at texel 4.
    auto lo = [](double v, int size) {
        return std::clamp(static_cast<int>(std::floor(v + 1e-6)), 0, size - 1);
    };
    auto hi = [](double v, int size) {
        return std::clamp(static_cast<int>(std::ceil(v - 1e-6)) - 1, 0, size - 1);
    };
    TexelBounds b{lo(std::min(x0, x1), width), lo(std::min(y0, y1), height), hi(std::max(x0, x1), width),
                  hi(std::max(y0, y1), height)};
    // A box of no width, such as 3 to 3, gives first 3 and last 2; this keeps one texel.
    b.x1 = std::max(b.x1, b.x0);
    b.y1 = std::max(b.y1, b.y0);
    return b;
}

std::uint32_t Texture::sample(float u, float v, const TexelBounds& b) const {
    float x = std::clamp(u - 0.5f, static_cast<float>(b.x0), static_cast<float>(b.x1));
    float y = std::clamp(v - 0.5f, static_cast<float>(b.y0), static_cast<float>(b.y1));
    // NaN passes through the clamp and must not reach the integer conversion.
    if (!(x == x) || !(y == y))
        return 0;
    // For example x = 2.25 gives 576, which is texel 2 with fraction 64.
    int fx = static_cast<int>(x * 256.0f + 0.5f), fy = static_cast<int>(y * 256.0f + 0.5f);
    return sampleAt(fx >> 8, fy >> 8, fx & 255, fy & 255, b);
}

std::uint32_t Texture::sampleAt(int ix, int iy, int fx, int fy, const TexelBounds& b) const {
    int ix1 = std::min(ix + 1, b.x1), iy1 = std::min(iy + 1, b.y1);
    const std::uint32_t* r0 = row(iy);
    const std::uint32_t* r1 = row(iy1);
    std::uint32_t top = fx ? Blend::lerp(r0[ix], r0[ix1], static_cast<std::uint32_t>(fx)) : r0[ix];
    if (fy == 0)
        return top;
    std::uint32_t bottom = fx ? Blend::lerp(r1[ix], r1[ix1], static_cast<std::uint32_t>(fx)) : r1[ix];
    return Blend::lerp(top, bottom, static_cast<std::uint32_t>(fy));
}

}  // namespace render
