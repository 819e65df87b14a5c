// Bilinear resampling of an upright texture box onto a pixel grid, one destination row at a time: each
// source row is resampled across once and shared by the destination rows that blend it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace render {

class Resampler {
public:
    // Texels u0..u1 x v0..v1 of `src` (texel units; u0 > u1 or v0 > v1 mirrors) spread over `width` x
    // `height` pixels, reads clamped to `bounds`. `src` must outlive the resampler.
    Resampler(const Texture& src, const TexelBounds& bounds, float u0, float v0, float u1, float v1,
              int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Writes pixels x0..x1 (0 <= x0 <= x1 <= width) of destination row y into out[0 .. x1 - x0], each exactly
    // what Texture::sampleAt gives at the pixel's centre.
    void row(int y, int x0, int x1, std::uint32_t* out);

private:
    const std::uint32_t* across(int sourceRow, int keep);

    const Texture& src_;
    TexelBounds bounds_;
    int width_ = 0, height_ = 0;
    std::vector<int> xi_, xNext_, xf_, yi_, yf_;
    // Two source rows resampled across for the columns x0_..x1_.
    std::vector<std::uint32_t> rows_;
    int held_[2] = {-1, -1};
    int x0_ = 0, x1_ = 0;
};

}  // namespace render
