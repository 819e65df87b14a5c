// Texture conversion and bilinear sampling in 8-bit fixed point (two channels per 32-bit lane pair).
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/Blend.h"

namespace render {

namespace {

// Weighted sum of two packed pixels, weights (256 - f, f), back to 8 bits per channel.
inline std::uint32_t lerpPacked(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8;
    std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// For each destination index, the first source texel and the 8-bit fraction toward the next one, for a
// destination of `n` pixels showing source coordinates a..b, clamped to lo..hi.
void sampleSteps(int n, float a, float b, int lo, int hi, std::vector<int>& index, std::vector<int>& frac) {
    index.resize(static_cast<std::size_t>(n));
    frac.resize(static_cast<std::size_t>(n));
    double step = (static_cast<double>(b) - a) / n;
    for (int i = 0; i < n; ++i) {
        double s = a + (i + 0.5) * step - 0.5;
        s = std::clamp(s, static_cast<double>(lo), static_cast<double>(hi));
        int f = static_cast<int>(s * 256.0 + 0.5);
        index[static_cast<std::size_t>(i)] = f >> 8;
        frac[static_cast<std::size_t>(i)] = f & 255;
    }
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      texels_(static_cast<std::size_t>(width_) * height_, 0u) {}

Texture Texture::fromStraight(int width, int height, const std::uint8_t* rgba) {
    Texture t(width, height);
    bool opaque = true;
    for (std::size_t i = 0; i < t.texels_.size(); ++i) {
        const std::uint8_t* p = rgba + 4 * i;
        t.texels_[i] = Blend::premultiply({p[0], p[1], p[2], p[3]});
        opaque = opaque && p[3] == 255;
    }
    t.opaque_ = opaque && !t.texels_.empty();
    return t;
}

Texture Texture::fromOpaque(int width, int height, const std::uint8_t* rgba) {
    Texture t(width, height);
    std::memcpy(t.texels_.data(), rgba, t.texels_.size() * 4);
    t.opaque_ = !t.texels_.empty();
    return t;
}

Texture Texture::resampled(const Texture& src, const TexelBounds& b, float u0, float v0, float u1, float v1,
                           int width, int height) {
    Texture out(width, height);
    if (out.empty() || src.empty())
        return out;
    std::vector<int> xi, xf, yi, yf;
    sampleSteps(out.width_, u0, u1, b.x0, b.x1, xi, xf);
    sampleSteps(out.height_, v0, v1, b.y0, b.y1, yi, yf);
    std::vector<int> xNext(xi.size());
    for (std::size_t x = 0; x < xi.size(); ++x)
        xNext[x] = std::min(xi[x] + 1, b.x1);

    // Source rows resampled across, two at a time: each destination row blends two of them, and the next
    // destination row mostly reuses one.
    const std::size_t w = static_cast<std::size_t>(out.width_);
    std::vector<std::uint32_t> across(2 * w);
    int held[2] = {-1, -1};
    auto acrossRow = [&](int r, int keep) -> const std::uint32_t* {
        for (int s = 0; s < 2; ++s)
            if (held[s] == r)
                return across.data() + s * w;
        int s = held[0] == keep ? 1 : 0;
        held[s] = r;
        std::uint32_t* dst = across.data() + s * w;
        const std::uint32_t* row = src.row(r);
        for (std::size_t x = 0; x < w; ++x)
            dst[x] = lerpPacked(row[xi[x]], row[xNext[x]], static_cast<std::uint32_t>(xf[x]));
        return dst;
    };
    for (int y = 0; y < out.height_; ++y) {
        int iy = yi[static_cast<std::size_t>(y)], iy1 = std::min(iy + 1, b.y1);
        auto fy = static_cast<std::uint32_t>(yf[static_cast<std::size_t>(y)]);
        std::uint32_t* dst = out.row(y);
        const std::uint32_t* top = acrossRow(iy, fy ? iy1 : -1);
        if (fy == 0) {
            std::memcpy(dst, top, w * 4);
            continue;
        }
        const std::uint32_t* bottom = acrossRow(iy1, iy);
        for (std::size_t x = 0; x < w; ++x)
            dst[x] = lerpPacked(top[x], bottom[x], fy);
    }
    out.opaque_ = src.opaque_;
    return out;
}

Texture Texture::fromCoverage(int width, int height, const std::uint8_t* coverage) {
    Texture t(width, height);
    for (std::size_t i = 0; i < t.texels_.size(); ++i)
        t.texels_[i] = coverage[i] * 0x01010101u;
    return t;
}

void Texture::findSpans() {
    spans_.assign(static_cast<std::size_t>(height_), Span{});
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* r = row(y);
        int a = 0, b = width_;
        while (a < b && r[a] == 0)
            ++a;
        while (b > a && r[b - 1] == 0)
            --b;
        spans_[static_cast<std::size_t>(y)] = {a, b};
    }
}

TexelBounds Texture::boundsOf(double x0, double y0, double x1, double y1) const {
    auto lo = [](double v, int size) {
        return std::clamp(static_cast<int>(std::floor(v + 1e-6)), 0, size - 1);
    };
    auto hi = [](double v, int size) {
        return std::clamp(static_cast<int>(std::ceil(v - 1e-6)) - 1, 0, size - 1);
    };
    TexelBounds b{lo(std::min(x0, x1), width_), lo(std::min(y0, y1), height_), hi(std::max(x0, x1), width_),
                  hi(std::max(y0, y1), height_)};
    b.x1 = std::max(b.x1, b.x0);
    b.y1 = std::max(b.y1, b.y0);
    return b;
}

std::uint32_t Texture::sample(float u, float v, const TexelBounds& b) const {
    float x = std::clamp(u - 0.5f, static_cast<float>(b.x0), static_cast<float>(b.x1));
    float y = std::clamp(v - 0.5f, static_cast<float>(b.y0), static_cast<float>(b.y1));
    if (!(x == x) || !(y == y))
        return 0;
    int fx = static_cast<int>(x * 256.0f + 0.5f), fy = static_cast<int>(y * 256.0f + 0.5f);
    return sampleAt(fx >> 8, fy >> 8, fx & 255, fy & 255, b);
}

std::uint32_t Texture::sampleAt(int ix, int iy, int fx, int fy, const TexelBounds& b) const {
    int ix1 = std::min(ix + 1, b.x1), iy1 = std::min(iy + 1, b.y1);
    const std::uint32_t* r0 = row(iy);
    const std::uint32_t* r1 = row(iy1);
    std::uint32_t top = fx ? lerpPacked(r0[ix], r0[ix1], static_cast<std::uint32_t>(fx)) : r0[ix];
    if (fy == 0)
        return top;
    std::uint32_t bottom = fx ? lerpPacked(r1[ix], r1[ix1], static_cast<std::uint32_t>(fx)) : r1[ix];
    return lerpPacked(top, bottom, static_cast<std::uint32_t>(fy));
}

}  // namespace render
