// The vector row loops against the one-pixel forms, at every length around the vector widths and with
// transparent, opaque and partial pixels mixed, so that a lane mix-up or a wrong tail shows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/Blend.h"

using render::Blend;

namespace {

// Checks the row functions of Blend against a pixel-by-pixel calculation on random rows. For each
// length from 0 to 40, one source row and one opaque destination row are made, the four row
// functions each run on their own copy of the destination, and every resulting pixel must match
// exactly. The generator has a fixed seed and is shared by all lengths, so adding or removing a
// draw changes all the data after it.
std::vector<std::uint32_t> premultipliedRow(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> row(n);
    for (auto& p : row) {
        // Plain random bytes would seldom be 0 or 255, so about a third of the alphas are forced
        // to 0 and two ninths to 255.
        std::uint8_t a = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0 : rng() % 3 == 0 ? 255 : rng());
        p = Blend::premultiply({static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                static_cast<std::uint8_t>(rng()), a});
    }
    return row;
}

}  // namespace

TEST(RenderBlend, RowLoopsEqualThePixelForms) {
    std::mt19937 rng(11);
    for (int n = 0; n <= 40; ++n) {
        auto src = premultipliedRow(rng, n);
        auto dst = premultipliedRow(rng, n);
        for (auto& d : dst)
            d |= 0xFF000000u;  // the frame is opaque
        Blend::Modulation mod{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                              static_cast<std::uint8_t>(rng()), 0};
        // No colour factor exceeds the alpha factor, so scaling a premultiplied pixel by them
        // cannot lift a colour above its alpha.
        mod.a = std::max({mod.r, mod.g, mod.b});
        std::vector<std::uint8_t> cov(n);
        for (auto& c : cov)
            c = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : rng());

        auto over = dst, modulated = dst, filled = dst, covered = dst;
        Blend::overRow(over.data(), src.data(), n);
        Blend::overRowModulated(modulated.data(), src.data(), n, mod);
        const std::uint32_t color = Blend::premultiply({200, 100, 50, 77});
        Blend::fillRow(filled.data(), n, color);
        Blend::coverageRow(covered.data(), cov.data(), n, {10, 250, 128}, 180);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(over[i], Blend::over(src[i], dst[i])) << "length " << n << " pixel " << i;
            ASSERT_EQ(modulated[i], Blend::over(Blend::modulate(src[i], mod), dst[i])) << n << " " << i;
            ASSERT_EQ(filled[i], Blend::over(color, dst[i])) << n << " " << i;
            // Coverage is worked out by hand here: it scales the opacity of 180, and the result
            // weighs the colour against the destination. Full coverage gives a = 180 and leaves
            // the destination a weight of 75.
            std::uint32_t a = Blend::div255(cov[i] * 180u), d = dst[i];
            std::uint32_t want = Blend::pack(Blend::div255(10 * a + Blend::channel(d, 0) * (255 - a)),
                                             Blend::div255(250 * a + Blend::channel(d, 1) * (255 - a)),
                                             Blend::div255(128 * a + Blend::channel(d, 2) * (255 - a)), 255);
            ASSERT_EQ(covered[i], want) << n << " " << i;
        }
    }
}
