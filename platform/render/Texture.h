// Premultiplied RGBA pixels the renderer samples from: decoded images (opaque ones read in place), glyph
// coverage, and images already resampled to the size they are drawn at.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

// The texels a sample may read, as inclusive index ranges (so a sprite-sheet frame never bleeds into its
// neighbours).
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Texture {
public:
    Texture() = default;
    // A transparent texture of `width` x `height`.
    Texture(int width, int height);
    // The premultiplied copy of straight-alpha RGBA bytes.
    static Texture fromStraight(int width, int height, const std::uint8_t* rgba);
    // RGBA bytes whose every alpha is 255 (so premultiplying changes nothing), read where they lie without a
    // copy: they must outlive the texture, which must not be written through row().
    static Texture borrowOpaque(int width, int height, const std::uint8_t* rgba);
    // Texels u0..u1 x v0..v1 of `src` (texel units; u0 > u1 or v0 > v1 mirrors) resampled onto `width` x
    // `height`, each texel exactly what sampleAt() gives at its centre, reads clamped to `b`.
    static Texture resampled(const Texture& src, const TexelBounds& b, float u0, float v0, float u1, float v1,
                             int width, int height);
    // White, with each texel's alpha (and so colour) the coverage byte.
    static Texture fromCoverage(int width, int height, const std::uint8_t* coverage);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // True when every texel is opaque.
    bool opaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    std::uint32_t* row(int y) { return texels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return texels() + static_cast<std::size_t>(y) * width_; }
    // True when the texels are another's bytes (see borrowOpaque).
    bool borrowed() const { return borrowed_ != nullptr; }
    std::size_t bytes() const { return texels_.size() * 4 + spans_.size() * sizeof(Span); }
    // The part of each row between its first and last texel that is not fully transparent, found by
    // findSpans() (until then every row counts as full); a row with none has first == last.
    struct Span {
        int first = 0, last = 0;
    };
    void findSpans();
    Span span(int y) const { return spans_.empty() ? Span{0, width_} : spans_[static_cast<std::size_t>(y)]; }
    // The texels covering the source box [x0, x1) x [y0, y1) in texel units, limited to the texture.
    TexelBounds boundsOf(double x0, double y0, double x1, double y1) const {
        return boundsIn(width_, height_, x0, y0, x1, y1);
    }
    // The same for a texture of `width` x `height` texels that is not at hand (one held by a GPU).
    static TexelBounds boundsIn(int width, int height, double x0, double y0, double x1, double y1);
    // Bilinear sample at (u, v) in texel units (texel centres at half-integers), clamped to `b`.
    std::uint32_t sample(float u, float v, const TexelBounds& b) const;
    // The same with the texel and its 8-bit fractions already found.
    std::uint32_t sampleAt(int ix, int iy, int fx, int fy, const TexelBounds& b) const;

private:
    const std::uint32_t* texels() const {
        // RGBA bytes read as R | G << 8 | B << 16 | A << 24, the packing of a little-endian word.
        return borrowed_ ? reinterpret_cast<const std::uint32_t*>(borrowed_) : texels_.data();
    }

    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::vector<std::uint32_t> texels_;
    std::vector<Span> spans_;
    const std::uint8_t* borrowed_ = nullptr;
};

}  // namespace render
