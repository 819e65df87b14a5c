// Row resampling against the one-pixel bilinear sample it stands for, and the frames that sample a picture
// straight into the frame against the later ones that blit the kept copy: the same pixels either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Resampler.h"
#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

namespace {

// A texture whose neighbouring texels differ in every channel (alpha too unless `opaque`).
render::Texture varied(int w, int h, bool opaque) {
    render::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The steps 29 and 61 wrap around at 256, so alpha varies between neighbours as well.
            std::uint32_t a = opaque ? 255 : static_cast<std::uint32_t>((x * 29 + y * 61) % 256);
            auto c = [&](int k) {
                // Scaling by a / 255 stores the colour premultiplied, so no channel exceeds its
                // alpha. The opaque texel (1, 0) becomes 37, 90, 143.
                return static_cast<std::uint32_t>((x * 37 + y * 91 + k * 53) % 256) * a / 255;
            };
            t.row(y)[x] = render::Blend::pack(c(0), c(1), c(2), a);
        }
    t.setOpaque(opaque);
    return t;
}

// The texel a destination pixel's centre lands on, found one pixel at a time.
std::uint32_t onePixel(const render::Texture& t, const render::TexelBounds& b, float a0, float a1, float c0,
                       float c1, int w, int h, int x, int y) {
    // Maps the centre of destination pixel i to a texel position in 1/256 steps. A reversed range
    // gives a negative step, which mirrors. For 23 texels over 61 pixels, pixel 0 falls at -0.31
    // and is clamped to 0; pixel 1 falls at 0.066, which is 17 steps.
    auto at = [](float from, float to, int n, int i, int lo, int hi) {
        double s = from + (i + 0.5) * ((static_cast<double>(to) - from) / n) - 0.5;
        return static_cast<int>(std::clamp(s, static_cast<double>(lo), static_cast<double>(hi)) * 256.0 +
                                0.5);
    };
    int fx = at(a0, a1, w, x, b.x0, b.x1), fy = at(c0, c1, h, y, b.y0, b.y1);
    // The upper bits choose the texel and the low eight are the weight of its neighbour: 17 means
    // texel 0 with 17/256 of texel 1.
    return t.sampleAt(fx >> 8, fy >> 8, fx & 255, fy & 255, b);
}

struct ResampleCase {
    const char* name;
    float u0, v0, u1, v1;  // the box in texel units, reversed to mirror
    int width, height;     // destination pixels
    // Half open and counted within the full width, so a partial row must equal the same columns of
    // a whole one.
    int x0, x1;            // the columns asked for
};

class ResampleRows : public ::testing::TestWithParam<ResampleCase> {};

// Demands exact equality, not closeness: the row sampler has to round just as the one-pixel form
// does, or a picture would change slightly with the route it is drawn by.
TEST_P(ResampleRows, EveryPixelIsTheOnePixelSample) {
    const ResampleCase c = GetParam();
    render::Texture src = varied(23, 17, false);
    // The bounds need ordered corners, while the resampler below gets them as given, because their
    // order carries the mirroring.
    render::TexelBounds b =
        src.boundsOf(std::min(c.u0, c.u1), std::min(c.v0, c.v1), std::max(c.u0, c.u1), std::max(c.v0, c.v1));
    render::Resampler resampler(src, b, c.u0, c.v0, c.u1, c.v1, c.width, c.height);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(c.x1 - c.x0));
    for (int y = 0; y < c.height; ++y) {
        // The output starts at row[0] for column x0, hence the x - x0 in the comparison.
        resampler.row(y, c.x0, c.x1, row.data());
        for (int x = c.x0; x < c.x1; ++x)
            ASSERT_EQ(row[static_cast<std::size_t>(x - c.x0)],
                      onePixel(src, b, c.u0, c.u1, c.v0, c.v1, c.width, c.height, x, y))
                << "pixel " << x << ", " << y;
    }
}

// The cases reach different edges of the arithmetic. SameSize lands on texel centres with zero
// weights; the inner box starts at 2.63 and is clamped to texel 3; OnePixel samples the middle,
// texel (11, 8).
INSTANTIATE_TEST_SUITE_P(
    Boxes, ResampleRows,
    ::testing::Values(ResampleCase{"Shrunk", 0, 0, 23, 17, 19, 14, 0, 19},
                      ResampleCase{"Enlarged", 0, 0, 23, 17, 61, 40, 0, 61},
                      ResampleCase{"SameSize", 0, 0, 23, 17, 23, 17, 0, 23},
                      ResampleCase{"InnerBoxClampedToItsTexels", 3, 2, 11, 9, 30, 21, 0, 30},
                      ResampleCase{"Mirrored", 23, 17, 0, 0, 31, 22, 0, 31},
                      ResampleCase{"ColumnsOfTheMiddleOnly", 0, 0, 23, 17, 50, 33, 7, 29},
                      ResampleCase{"OnePixel", 0, 0, 23, 17, 1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<ResampleCase>& p) { return std::string(p.param.name); });

struct FrameCase {
    const char* name;
    bool opaque;
    std::uint8_t opacity;
    engine::Color3B tint;
    bool clipped;
};

class FirstAndLaterFrames : public ::testing::TestWithParam<FrameCase> {};

// Renders one list four times with one renderer. The first frame is the reference, so a difference
// can only come from what the renderer keeps between frames.
TEST_P(FirstAndLaterFrames, DrawTheSamePixels) {
    const FrameCase c = GetParam();
    // Opaque pixels flagged as such by their decoder, so that the renderer reads them in place.
    media::Image::Pixels px;
    px.width = 45;
    px.height = 31;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            for (int k = 0; k < 4; ++k)
                px.rgba.push_back(
                    k == 3 && c.opaque ? 255 : static_cast<std::uint8_t>((x * 37 + y * 91 + k * 53) % 256));
    // Has to agree with the alpha written above, which is 255 throughout when the case is opaque.
    px.opaque = c.opaque;
    auto image = media::Image::fromPixels("picture", std::move(px));
    engine::DrawList list;
    // An opaque backdrop over the whole frame, so translucent pixels blend with a known colour.
    list.add(engine::ColorQuad{box(0, 0, 64, 48), engine::Color4B{30, 90, 160, 255}});
    // Lies inside the picture's box on all four sides (x 9..40 within 3.5..55.5, y 7..29 within
    // 2..42), so each edge is cut.
    if (c.clipped)
        list.add(engine::ClipPush{engine::Rect(9, 7, 31, 22)});
    // The left edge falls on half a pixel and the size differs from 45 x 31, so placement needs
    // rounding and the picture real resampling.
    list.add(
        engine::ImageQuad{image.get(), engine::Rect(0, 0, 45, 31), box(3.5f, 2, 52, 40), c.opacity, c.tint});
    if (c.clipped)
        list.add(engine::ClipPop{});

    render::Renderer renderer;
    std::vector<render::Framebuffer> frames;
    for (int i = 0; i < 4; ++i) {
        // A new framebuffer for each frame, so no pixel is inherited. Growing the vector may move
        // earlier ones, which is why back() is used only within this pass.
        frames.emplace_back(64, 48);
        renderer.render(list, mappingFor(frames.back(), 1), frames.back());
    }
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_TRUE(
            std::equal(frames[0].pixels().begin(), frames[0].pixels().end(), frames[i].pixels().begin()));
    }
}

// Opacity, tint, translucency and clipping can each lead to different blending, so the cases vary
// them separately and partly together.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FirstAndLaterFrames,
    ::testing::Values(FrameCase{"Opaque", true, 255, {255, 255, 255}, false},
                      FrameCase{"Translucent", false, 255, {255, 255, 255}, false},
                      FrameCase{"OpaqueAtHalfOpacity", true, 128, {255, 255, 255}, false},
                      FrameCase{"TintedTranslucent", false, 200, {255, 120, 40}, false},
                      FrameCase{"OpaqueClipped", true, 255, {255, 255, 255}, true},
                      FrameCase{"TranslucentClipped", false, 255, {255, 255, 255}, true}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

}  // namespace
