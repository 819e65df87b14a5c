// Source points in blocks of four: the homogeneous point of the block's first pixel exact in double
// precision, the three after it a float step on, one reciprocal each; then 8-bit fixed-point texel
// positions and the bilinear blend of Texture::sampleAt, two pixels per step where SSE2 is there.
#include "platform/render/ProjectiveSpan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/Blend.h"

namespace render {

namespace {

constexpr int kBlock = 4;
// A texel position with no number: the pixel stays transparent.
constexpr int kNoSample = -1;

// The fixed-point texel position (texel index << 8 | fraction) of `s` (texel units, centres at
// half-integers) clamped to lo..hi; kNoSample for a position that is not a number.
inline int fixedPosition(float s, float lo, float hi) {
    float p = s - 0.5f;
    if (!(p == p))
        return kNoSample;
    p = std::min(std::max(p, lo), hi);
    return static_cast<int>(p * 256.0f + 0.5f);
}

// Positions of the n <= kBlock pixels of a block whose first pixel has homogeneous point (X, Y, W).
void blockPositions(double X, double Y, double W, float dX, float dY, float dW, float lox, float hix,
                    float loy, float hiy, int n, int* fu, int* fv) {
#if defined(__SSE2__)
    if (n == kBlock) {
        const __m128 step = _mm_setr_ps(0, 1, 2, 3);
        __m128 x = _mm_add_ps(_mm_set1_ps(static_cast<float>(X)), _mm_mul_ps(step, _mm_set1_ps(dX)));
        __m128 y = _mm_add_ps(_mm_set1_ps(static_cast<float>(Y)), _mm_mul_ps(step, _mm_set1_ps(dY)));
        __m128 w = _mm_add_ps(_mm_set1_ps(static_cast<float>(W)), _mm_mul_ps(step, _mm_set1_ps(dW)));
        __m128 r = _mm_div_ps(_mm_set1_ps(1.0f), w);
        const __m128 half = _mm_set1_ps(0.5f), k = _mm_set1_ps(256.0f);
        __m128 u = _mm_sub_ps(_mm_mul_ps(x, r), half);
        __m128 v = _mm_sub_ps(_mm_mul_ps(y, r), half);
        __m128 bad = _mm_or_ps(_mm_cmpunord_ps(u, u), _mm_cmpunord_ps(v, v));
        // max and min give their second operand for a lane that is not a number; those lanes are replaced
        // below anyway.
        u = _mm_min_ps(_mm_max_ps(u, _mm_set1_ps(lox)), _mm_set1_ps(hix));
        v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(loy)), _mm_set1_ps(hiy));
        __m128i iu = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(u, k), half));
        __m128i iv = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, k), half));
        __m128i none = _mm_castps_si128(bad);
        iu = _mm_or_si128(_mm_andnot_si128(none, iu), _mm_and_si128(none, _mm_set1_epi32(kNoSample)));
        iv = _mm_or_si128(_mm_andnot_si128(none, iv), _mm_and_si128(none, _mm_set1_epi32(kNoSample)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(fu), iu);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(fv), iv);
        return;
    }
#endif
    const float x = static_cast<float>(X), y = static_cast<float>(Y), w = static_cast<float>(W);
    for (int i = 0; i < n; ++i) {
        const float s = static_cast<float>(i);
        // Written as separate steps so that no compiler fuses them (the SSE2 form rounds each).
        float xi = s * dX, yi = s * dY, wi = s * dW;
        xi += x;
        yi += y;
        wi += w;
        const float r = 1.0f / wi;
        fu[i] = fixedPosition(xi * r, lox, hix);
        fv[i] = fixedPosition(yi * r, loy, hiy);
        if (fu[i] == kNoSample || fv[i] == kNoSample)
            fu[i] = fv[i] = kNoSample;
    }
}

// The bilinear samples at n fixed-point positions, exactly as Texture::sampleAt gives them.
void blend(const Texture& tex, const TexelBounds& b, const int* fu, const int* fv, int n,
           std::uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    for (; i + 2 <= n; i += 2) {
        if (fu[i] == kNoSample || fu[i + 1] == kNoSample)
            break;  // the scalar form below handles the pair
        std::uint32_t p[2][4];
        std::uint16_t wx[2], wy[2];
        for (int k = 0; k < 2; ++k) {
            const int ix = fu[i + k] >> 8, iy = fv[i + k] >> 8;
            const int ix1 = std::min(ix + 1, b.x1), iy1 = std::min(iy + 1, b.y1);
            const std::uint32_t* r0 = tex.row(iy);
            const std::uint32_t* r1 = tex.row(iy1);
            p[k][0] = r0[ix];
            p[k][1] = r0[ix1];
            p[k][2] = r1[ix];
            p[k][3] = r1[ix1];
            wx[k] = static_cast<std::uint16_t>(fu[i + k] & 255);
            wy[k] = static_cast<std::uint16_t>(fv[i + k] & 255);
        }
        // Each channel a * (256 - f) + b * f in a 16-bit lane, then >> 8, as Blend::lerp does it.
        __m128i fx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wx[0])),
                                        _mm_set1_epi16(static_cast<short>(wx[1])));
        __m128i fy = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wy[0])),
                                        _mm_set1_epi16(static_cast<short>(wy[1])));
        __m128i gx = _mm_sub_epi16(full, fx), gy = _mm_sub_epi16(full, fy);
        auto pair = [&](int c) {
            return _mm_unpacklo_epi8(
                _mm_set_epi32(0, 0, static_cast<int>(p[1][c]), static_cast<int>(p[0][c])), zero);
        };
        __m128i top =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(0), gx), _mm_mullo_epi16(pair(1), fx)), 8);
        __m128i bottom =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(2), gx), _mm_mullo_epi16(pair(3), fx)), 8);
        __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, gy), _mm_mullo_epi16(bottom, fy)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; i < n; ++i) {
        if (fu[i] == kNoSample) {
            out[i] = 0;
            continue;
        }
        out[i] = tex.sampleAt(fu[i] >> 8, fv[i] >> 8, fu[i] & 255, fv[i] & 255, b);
    }
}

}  // namespace

void ProjectiveSpan::sample(const ProjectiveMap& map, const Texture& tex, const TexelBounds& b, int y, int x0,
                            int n, std::uint32_t* out) {
    const auto& m = map.m;
    const double px = x0 + 0.5, py = y + 0.5;
    const double X = m[0][0] * px + m[0][1] * py + m[0][2];
    const double Y = m[1][0] * px + m[1][1] * py + m[1][2];
    const double W = m[2][0] * px + m[2][1] * py + m[2][2];
    const auto dX = static_cast<float>(m[0][0]), dY = static_cast<float>(m[1][0]),
               dW = static_cast<float>(m[2][0]);
    const auto lox = static_cast<float>(b.x0), hix = static_cast<float>(b.x1);
    const auto loy = static_cast<float>(b.y0), hiy = static_cast<float>(b.y1);
    constexpr int kChunk = 64;  // positions found ahead of the blend, kept on the stack
    int fu[kChunk], fv[kChunk];
    for (int c = 0; c < n; c += kChunk) {
        const int count = std::min(kChunk, n - c);
        for (int k = 0; k < count; k += kBlock) {
            const double i = c + k;
            blockPositions(X + i * m[0][0], Y + i * m[1][0], W + i * m[2][0], dX, dY, dW, lox, hix, loy, hiy,
                           std::min(kBlock, count - k), fu + k, fv + k);
        }
        blend(tex, b, fu, fv, count, out + c);
    }
}

}  // namespace render
