// The row sampler of turned quads against the per-pixel form it replaces (the exact perspective divide
// and Texture::sample at each pixel centre), over a table of quads: page turns at several angles, a turn
// about the horizontal axis, flat scaled and mirrored boxes, a card seen almost edge on, and a frame of a
// sheet whose reads are clamped to its bounds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/ProjectiveMap.h"
#include "platform/render/ProjectiveSpan.h"
#include "platform/render/QuadRasterizer.h"
#include "platform/render/Texture.h"

namespace {

using Quad = std::array<engine::Vec2, 4>;

struct Case {
    const char* name;
    Quad pixels;           // bottom-left, bottom-right, top-right, top-left of the source box
    float u0, v0, u1, v1;  // the source box in texels
};

// A texture of noise with varied alpha: neighbouring texels differ as much as they can.
render::Texture noise(int w, int h) {
    std::mt19937 rng(11);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(rng());
    return render::Texture::fromStraight(w, h, rgba.data());
}

// The pixel quad of a w x h point box turned `degrees` about the axis of `yAxis` (the vertical one, else
// the horizontal one) through its left or bottom edge, placed at (x, y) in a frame `height` pixels high.
Quad turned(float x, float y, float w, float h, float degrees, bool yAxis, float height) {
    engine::Transform t = engine::Transform::translation(x, y) *
                          engine::Transform::rotation(yAxis ? 0 : degrees, yAxis ? degrees : 0, 0, 400);
    Quad q = t.corners(engine::Rect(0, 0, w, h));
    for (auto& p : q)
        p.y = height - p.y;
    return q;
}

Quad box(float x0, float y0, float x1, float y1) {
    return {engine::Vec2(x0, y1), engine::Vec2(x1, y1), engine::Vec2(x1, y0), engine::Vec2(x0, y0)};
}

std::vector<Case> cases() {
    return {
        {"page turn 10", turned(0, 100, 300, 250, 10, true, 600), 0, 0, 128, 96},
        {"page turn 45", turned(0, 100, 300, 250, 45, true, 600), 0, 0, 128, 96},
        {"page turn 80", turned(0, 100, 300, 250, 80, true, 600), 0, 0, 128, 96},
        {"page turn back -60", turned(20, 50, 280, 300, -60, true, 600), 0, 0, 128, 96},
        {"edge on 89", turned(10, 100, 300, 250, 89, true, 600), 0, 0, 128, 96},
        {"turn about x 50", turned(30, 200, 250, 200, 50, false, 600), 0, 0, 128, 96},
        {"flat enlarged", box(3.3f, 7.6f, 411.2f, 390.1f), 0, 0, 128, 96},
        {"flat shrunk", box(10, 10, 53.5f, 41), 0, 0, 128, 96},
        {"mirrored", box(5, 5, 200, 170), 128, 96, 0, 0},
        {"sheet frame", turned(0, 40, 200, 200, 30, true, 600), 32.5f, 16, 80, 70.25f},
    };
}

class ProjectiveSpanTable : public ::testing::TestWithParam<Case> {};

TEST_P(ProjectiveSpanTable, RowsMatchThePerPixelFormWithinRounding) {
    const Case& c = GetParam();
    const render::Texture tex = noise(128, 96);
    const render::TexelBounds b = tex.boundsOf(c.u0, c.v0, c.u1, c.v1);
    const Quad texels{engine::Vec2(c.u0, c.v1), engine::Vec2(c.u1, c.v1), engine::Vec2(c.u1, c.v0),
                      engine::Vec2(c.u0, c.v0)};
    auto map = render::ProjectiveMap::between(c.pixels, texels);
    ASSERT_TRUE(map);
    long long pixels = 0, differing = 0;
    int worst = 0;
    std::vector<std::uint32_t> row;
    render::QuadRasterizer::forEachSpan(
        c.pixels, render::PixelRect{0, 0, 1000, 1000}, [&](int y, int x0, int x1) {
            row.assign(static_cast<std::size_t>(x1 - x0), 0xDEADBEEFu);
            render::ProjectiveSpan::sample(*map, tex, b, y, x0, x1 - x0, row.data());
            for (int x = x0; x < x1; ++x) {
                engine::Vec2 s = map->apply(x + 0.5, y + 0.5);
                std::uint32_t exact = tex.sample(s.x, s.y, b), got = row[static_cast<std::size_t>(x - x0)];
                int d = 0;
                for (int ch = 0; ch < 4; ++ch)
                    d = std::max(d, std::abs(static_cast<int>((exact >> (8 * ch)) & 255) -
                                             static_cast<int>((got >> (8 * ch)) & 255)));
                worst = std::max(worst, d);
                differing += d > 0;
                ++pixels;
            }
        });
    ASSERT_GT(pixels, 100) << c.name;
    // A source point a single-precision rounding away from the exact one may land on the next 1/256 of a
    // texel: one step of a channel, between neighbours as unlike as noise, on a pixel in a few hundred.
    EXPECT_LE(worst, 1) << c.name;
    EXPECT_LE(differing * 500, pixels) << c.name << ": " << differing << " of " << pixels;
}

INSTANTIATE_TEST_SUITE_P(Quads, ProjectiveSpanTable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(ProjectiveSpan, ReadsStayInsideTheBoundsOfASheetFrame) {
    // Every texel outside the frame is a colour the frame does not have: no sample may show it.
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            p[0] = inside ? 0 : 255, p[1] = inside ? 255 : 0, p[2] = 0, p[3] = 255;
        }
    const render::Texture tex = render::Texture::fromStraight(64, 64, rgba.data());
    const render::TexelBounds b = tex.boundsOf(16, 16, 48, 48);
    const Quad pixels = turned(0, 0, 300, 300, 55, true, 400);
    auto map = render::ProjectiveMap::between(
        pixels, {engine::Vec2(16, 48), engine::Vec2(48, 48), engine::Vec2(48, 16), engine::Vec2(16, 16)});
    ASSERT_TRUE(map);
    int rows = 0;
    render::QuadRasterizer::forEachSpan(
        pixels, render::PixelRect{0, 0, 400, 400}, [&](int y, int x0, int x1) {
            std::vector<std::uint32_t> row(static_cast<std::size_t>(x1 - x0));
            render::ProjectiveSpan::sample(*map, tex, b, y, x0, x1 - x0, row.data());
            for (std::uint32_t p : row)
                ASSERT_EQ(p & 255, 0u) << "row " << y;
            ++rows;
        });
    EXPECT_GT(rows, 100);
}

}  // namespace
