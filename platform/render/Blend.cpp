// Row compositing loops. Each SSE2 loop handles four pixels at a time in 16-bit lanes and leaves the tail
// to the scalar form, which computes the same values.
#include "platform/render/Blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMORA_RENDER_AVX2 1
#endif

namespace render {

namespace {

#if defined(__SSE2__)
// round(x / 255) in each 16-bit lane (x <= 65025).
inline __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// The alpha lane of each of two pixels spread over its four lanes.
inline __m128i alphas(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}
// s + d * (255 - a) / 255 on two pixels widened to 16-bit lanes.
inline __m128i over16(__m128i s, __m128i d) {
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s));
    return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, ia)));
}
inline __m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

#if defined(LUMORA_RENDER_AVX2)
// The same loops eight pixels at a time, chosen at run time on processors that have AVX2.
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
// Channel pairs in 16-bit lanes: red and blue of each pixel (`rb`), green and alpha (`ga`), each times the
// matching lanes of `krb` / `kga` and divided by 255, packed back into pixels.
__attribute__((target("avx2"))) inline __m256i scalePairs(__m256i p, __m256i krb, __m256i kga) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    __m256i rb = div255x16(_mm256_mullo_epi16(_mm256_and_si256(p, low), krb));
    __m256i ga = div255x16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 8), low), kga));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// Eight pixels of `src` over `dst`.
__attribute__((target("avx2"))) inline void overEight(std::uint32_t* dst, const std::uint32_t* src,
                                                      bool modulate, __m256i krb, __m256i kga) {
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i both = _mm256_set1_epi32(0x00FF00FF);
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    if (_mm256_testz_si256(s, s))
        return;
    if (modulate)
        s = scalePairs(s, krb, kga);
    __m256i a = _mm256_srli_epi32(s, 24);
    __m256i out = s;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) != -1) {
        // 255 - alpha in both 16-bit halves of each pixel. The sum stays within each byte: s is
        // premultiplied, so s + d (255 - a) / 255 <= 255.
        __m256i ia = _mm256_sub_epi16(both, _mm256_or_si256(a, _mm256_slli_epi32(a, 16)));
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
        out = _mm256_add_epi8(s, scalePairs(d, ia, ia));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), out);
}

// Whole groups of eight; returns how many pixels it did (the rest is left to the narrower loops).
__attribute__((target("avx2"))) int overRowAvx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                const Blend::Modulation* m) {
    const __m256i all = _mm256_set1_epi32(-1);
    __m256i krb = all, kga = all;
    if (m != nullptr) {
        krb = _mm256_set1_epi32(static_cast<int>(m->r | std::uint32_t(m->b) << 16));
        kga = _mm256_set1_epi32(static_cast<int>(m->g | std::uint32_t(m->a) << 16));
    }
    int i = 0;
    for (; i + 8 <= n; i += 8)
        overEight(dst + i, src + i, m != nullptr, krb, kga);
    return i;
}
#endif

}  // namespace

Blend::Modulation Blend::Modulation::of(engine::Color3B tint, std::uint8_t opacity) {
    return {static_cast<std::uint8_t>(div255(tint.r * opacity)),
            static_cast<std::uint8_t>(div255(tint.g * opacity)),
            static_cast<std::uint8_t>(div255(tint.b * opacity)), opacity};
}

void Blend::overRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
#if defined(LUMORA_RENDER_AVX2)
    if (kHaveAvx2)
        i = overRowAvx2(dst, src, n, nullptr);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i s = load(src + i);
        // Four opaque pixels are copied, four transparent ones leave the destination.
        int amask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
        if (amask == 0xFFFF) {
            store(dst + i, s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
            continue;
        __m128i d = load(dst + i);
        __m128i lo = over16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = over16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        store(dst + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        dst[i] = over(src[i], dst[i]);
}

void Blend::overRowModulated(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m) {
    int i = 0;
#if defined(LUMORA_RENDER_AVX2)
    if (kHaveAvx2)
        i = overRowAvx2(dst, src, n, &m);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_setr_epi16(m.r, m.g, m.b, m.a, m.r, m.g, m.b, m.a);
    for (; i + 4 <= n; i += 4) {
        __m128i s = load(src + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
            continue;
        __m128i d = load(dst + i);
        __m128i slo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k));
        __m128i shi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k));
        __m128i lo = over16(slo, _mm_unpacklo_epi8(d, zero));
        __m128i hi = over16(shi, _mm_unpackhi_epi8(d, zero));
        store(dst + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        dst[i] = over(modulate(src[i], m), dst[i]);
}

void Blend::fillRow(std::uint32_t* dst, int n, std::uint32_t color) {
    if ((color >> 24) == 255) {
        for (int i = 0; i < n; ++i)
            dst[i] = color;
        return;
    }
    if (color == 0)
        return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    for (; i + 4 <= n; i += 4) {
        __m128i d = load(dst + i);
        __m128i lo = over16(c, _mm_unpacklo_epi8(d, zero));
        __m128i hi = over16(c, _mm_unpackhi_epi8(d, zero));
        store(dst + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        dst[i] = over(color, dst[i]);
}

void Blend::coverageRow(std::uint32_t* dst, const std::uint8_t* cov, int n, engine::Color3B color,
                        std::uint8_t opacity) {
    if (opacity == 0)
        return;
    const std::uint32_t c[4] = {color.r, color.g, color.b, 255};
    auto one = [&](int i) {
        std::uint32_t a = cov[i];
        if (a == 0)
            return;
        if (opacity != 255)
            a = div255(a * opacity);
        std::uint32_t d = dst[i], ia = 255 - a;
        dst[i] = pack(div255(c[0] * a + channel(d, 0) * ia), div255(c[1] * a + channel(d, 1) * ia),
                      div255(c[2] * a + channel(d, 2) * ia), div255(c[3] * a + channel(d, 3) * ia));
    };
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i col = _mm_setr_epi16(color.r, color.g, color.b, 255, color.r, color.g, color.b, 255);
    const __m128i op = _mm_set1_epi16(opacity);
    const __m128i full = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, cov + i, 4);
        if (four == 0)
            continue;
        // Coverage bytes spread to the four channels of their pixel, then scaled by the opacity.
        __m128i a8 = _mm_cvtsi32_si128(static_cast<int>(four));
        a8 = _mm_unpacklo_epi8(a8, a8);
        a8 = _mm_unpacklo_epi16(a8, a8);  // a0 a0 a0 a0 a1 a1 a1 a1 ... as bytes
        __m128i alo = _mm_unpacklo_epi8(a8, zero), ahi = _mm_unpackhi_epi8(a8, zero);
        if (opacity != 255) {
            alo = div255x8(_mm_mullo_epi16(alo, op));
            ahi = div255x8(_mm_mullo_epi16(ahi, op));
        }
        __m128i d = load(dst + i);
        __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
        // col * a + d * (255 - a) stays below 65536 in each lane.
        __m128i lo = div255x8(
            _mm_add_epi16(_mm_mullo_epi16(col, alo), _mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo))));
        __m128i hi = div255x8(
            _mm_add_epi16(_mm_mullo_epi16(col, ahi), _mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi))));
        store(dst + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        one(i);
}

}  // namespace render
