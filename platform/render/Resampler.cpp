// Sample positions in 8-bit fixed point, computed once per column and per row.
#include "platform/render/Resampler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/Blend.h"

namespace render {

namespace {

// For each destination index, the first source texel and the 8-bit fraction toward the next one, for a
// destination of `n` pixels showing source coordinates a..b, clamped to lo..hi.
void sampleSteps(int n, float a, float b, int lo, int hi, std::vector<int>& index, std::vector<int>& frac) {
    index.resize(static_cast<std::size_t>(n));
    frac.resize(static_cast<std::size_t>(n));
    // When a > b the step is negative, so the indices run backwards and the picture is mirrored.
    // With n = 0 the quotient is never used, because the loop does not run.
    double step = (static_cast<double>(b) - a) / n;
    for (int i = 0; i < n; ++i) {
        // Half a texel comes off because texel centres lie at half-integers. With n = 4, a = 0, b
        // = 2, lo = 0 and hi = 1, s is -0.25, 0.25, 0.75 and 1.25, clamped to 0, 0.25, 0.75 and 1;
        // the index/fraction pairs are 0/0, 0/64, 0/192 and 1/0.
        double s = a + (i + 0.5) * step - 0.5;
        s = std::clamp(s, static_cast<double>(lo), static_cast<double>(hi));
        int f = static_cast<int>(s * 256.0 + 0.5);
        index[static_cast<std::size_t>(i)] = f >> 8;
        frac[static_cast<std::size_t>(i)] = f & 255;
    }
}

}  // namespace

Resampler::Resampler(const Texture& src, const TexelBounds& bounds, float u0, float v0, float u1, float v1,
                     int width, int height)
    : src_(src), bounds_(bounds), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    sampleSteps(width_, u0, u1, bounds.x0, bounds.x1, xi_, xf_);
    sampleSteps(height_, v0, v1, bounds.y0, bounds.y1, yi_, yf_);
    xNext_.resize(xi_.size());
    for (std::size_t x = 0; x < xi_.size(); ++x)
        xNext_[x] = std::min(xi_[x] + 1, bounds.x1);
}

// Returns `sourceRow` resampled over the current columns, reusing a held copy if there is one. On
// a miss it overwrites the slot that does not hold `keep`. The pointer lasts until that slot is
// refilled or rows_ is resized.
const std::uint32_t* Resampler::across(int sourceRow, int keep) {
    const std::size_t n = static_cast<std::size_t>(x1_ - x0_);
    for (int s = 0; s < 2; ++s)
        if (held_[s] == sourceRow)
            return rows_.data() + s * n;
    // Going from rows 3 and 4 to rows 4 and 5, row 4 is found where it lies and row 5 replaces row
    // 3.
    int s = held_[0] == keep ? 1 : 0;
    held_[s] = sourceRow;
    std::uint32_t* dst = rows_.data() + s * n;
    const std::uint32_t* row = src_.row(sourceRow);
    const int* xi = xi_.data() + x0_;
    const int* xNext = xNext_.data() + x0_;
    const int* xf = xf_.data() + x0_;
    std::size_t x = 0;
#if defined(__SSE2__)
    // Two pixels per step: each channel a * (256 - f) + b * f in a 16-bit lane, then >> 8, exactly as
    // Blend::lerp does it two channels to a 32-bit lane.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= n; x += 2) {
        __m128i a = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(row[xi[x + 1]]), static_cast<int>(row[xi[x]])), zero);
        __m128i b = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(row[xNext[x + 1]]), static_cast<int>(row[xNext[x]])), zero);
        __m128i f = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(xf[x])),
                                       _mm_set1_epi16(static_cast<short>(xf[x + 1])));
        __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
        // The sum is at most 255 * 256 = 65280, which fits an unsigned 16-bit lane but not a
        // signed one, so the shift has to be the logical one.
        __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; x < n; ++x)
        dst[x] = Blend::lerp(row[xi[x]], row[xNext[x]], static_cast<std::uint32_t>(xf[x]));
    return dst;
}

void Resampler::row(int y, int x0, int x1, std::uint32_t* out) {
    if (x1 <= x0 || y < 0 || y >= height_)
        return;
    // The columns set both the contents and the length of the slots, so a new range empties them;
    // -1 marks an empty slot.
    if (x0 != x0_ || x1 != x1_) {
        x0_ = x0;
        x1_ = x1;
        held_[0] = held_[1] = -1;
        rows_.resize(2 * static_cast<std::size_t>(x1 - x0));
    }
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    int iy = yi_[static_cast<std::size_t>(y)], iy1 = std::min(iy + 1, bounds_.y1);
    auto fy = static_cast<std::uint32_t>(yf_[static_cast<std::size_t>(y)]);
    // Naming the lower row as the one to keep saves it from eviction when it is already held, as
    // happens when a mirrored picture walks up the source.
    const std::uint32_t* top = across(iy, fy ? iy1 : -1);
    if (fy == 0) {
        std::memcpy(out, top, n * 4);
        return;
    }
    // Keeping `iy` is essential here: `top` points into its slot.
    const std::uint32_t* bottom = across(iy1, iy);
    for (std::size_t x = 0; x < n; ++x)
        out[x] = Blend::lerp(top[x], bottom[x], fy);
}

}  // namespace render
