// The pixel arithmetic of the renderer: premultiplied "source over" compositing of rows, exact to the
// rounding of x / 255, with SSE2 inner loops where the target has them and the same results without.
#pragma once

#include <cstdint>

#include "platform/engine/Color.h"

namespace render {

class Blend {
public:
    // Per-channel multipliers 0..255 applied to a premultiplied source (opacity and tint).
    struct Modulation {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        // The multipliers of a quad tinted `tint` at `opacity` (premultiplied: colour channels carry it too).
        static Modulation of(engine::Color3B tint, std::uint8_t opacity);
    };

    // round(x / 255) for x in 0..65535 (exact for every product of two bytes).
    static constexpr std::uint32_t div255(std::uint32_t x) {
        x += 128;
        return (x + (x >> 8)) >> 8;
    }
    static constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        return r | g << 8 | b << 16 | a << 24;
    }
    static constexpr std::uint8_t channel(std::uint32_t p, int c) {
        return static_cast<std::uint8_t>(p >> (8 * c));
    }
    // The premultiplied form of a straight-alpha colour.
    static std::uint32_t premultiply(engine::Color4B c) {
        return pack(div255(c.r * c.a), div255(c.g * c.a), div255(c.b * c.a), c.a);
    }
    // `p` with each channel multiplied by its multiplier of `m`.
    static std::uint32_t modulate(std::uint32_t p, Modulation m) {
        return pack(div255(channel(p, 0) * m.r), div255(channel(p, 1) * m.g), div255(channel(p, 2) * m.b),
                    div255(channel(p, 3) * m.a));
    }
    // The weighted sum of two pixels with weights (256 - f, f) for f in 0..256, truncated to 8 bits per
    // channel (f = 0 gives `a` itself).
    static constexpr std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
        std::uint32_t g = 256 - f;
        std::uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8;
        std::uint32_t ag = ((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f;
        return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
    }
    // Premultiplied `s` over `d`.
    static std::uint32_t over(std::uint32_t s, std::uint32_t d) {
        std::uint32_t ia = 255 - (s >> 24);
        if (ia == 0)
            return s;
        if (ia == 255)
            return d;
        return pack(channel(s, 0) + div255(channel(d, 0) * ia), channel(s, 1) + div255(channel(d, 1) * ia),
                    channel(s, 2) + div255(channel(d, 2) * ia), channel(s, 3) + div255(channel(d, 3) * ia));
    }

    // dst[i] = src[i] over dst[i] for n pixels.
    static void overRow(std::uint32_t* dst, const std::uint32_t* src, int n);
    // dst[i] = modulate(src[i], m) over dst[i].
    static void overRowModulated(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m);
    // dst[i] = colour over dst[i] for a premultiplied colour.
    static void fillRow(std::uint32_t* dst, int n, std::uint32_t color);
    // Straight colour `color` drawn with coverage cov[i] * opacity / 255: dst = lerp(dst, color, alpha).
    static void coverageRow(std::uint32_t* dst, const std::uint8_t* cov, int n, engine::Color3B color,
                            std::uint8_t opacity);
};

}  // namespace render
