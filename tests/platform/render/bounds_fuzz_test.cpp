// Randomised draw lists (wild corners, source boxes past the image, turned text, nested clips) must leave
// every pixel outside the enclosing clip as it was, and never touch memory outside the framebuffer (the
// sanitizer build sees that).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/media/TextLayout.h"
#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

namespace {

// Makes random draw lists and checks what the renderer leaves in the framebuffer. ListMaker turns
// a seed into draw items, and the first test wraps 24 of them in one enclosing clip, renders them
// and compares each pixel outside that clip with the background. This holds only because the maker
// counts its own open clips and does not pop one it did not push. The second test feeds the
// renderer unbalanced clips and null pointers by hand.
class ListMaker {
public:
    explicit ListMaker(unsigned seed) : rng_(seed) {}

    // Of 40 picks, one gives NaN, one an infinity, three a value up to 1e30 in size and three up
    // to 1e6. The other 32 stay between -30 and 80, near the frame, so that most lists still draw
    // something.
    float coord() {
        int pick = static_cast<int>(rng_() % 40);
        if (pick == 0)
            return std::numeric_limits<float>::quiet_NaN();
        if (pick == 1)
            return (rng_() & 1) ? std::numeric_limits<float>::infinity()
                                : -std::numeric_limits<float>::infinity();
        if (pick < 5)
            return real(-1e30f, 1e30f);
        if (pick < 8)
            return real(-1e6f, 1e6f);
        return real(-30, 80);
    }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    std::uint8_t byte() { return static_cast<std::uint8_t>(rng_()); }
    std::array<engine::Vec2, 4> corners() {
        // Half the shapes are upright boxes, whose sizes start at -5 so that some are inside out;
        // the others have four unrelated corners and may cross themselves.
        if (rng_() % 2) {
            float x = coord(), y = coord();
            return box(x, y, real(-5, 60), real(-5, 60));
        }
        return {engine::Vec2(coord(), coord()), engine::Vec2(coord(), coord()),
                engine::Vec2(coord(), coord()), engine::Vec2(coord(), coord())};
    }
    engine::Transform transform() {
        engine::Transform t = engine::Transform::translation(real(-20, 60), real(-20, 60));
        t = t * engine::Transform::rotation(real(-90, 90), real(-90, 90), real(-180, 180), 400);
        // Negative factors mirror the text, and factors near zero flatten it almost to nothing.
        return t * engine::Transform::scaling(real(-3, 3), real(-3, 3));
    }
    // `depth` counts the clips pushed by this maker and still open; the caller starts it at 0 and
    // closes what remains. A kind that is not possible at the moment falls through to the next,
    // ending at the image, which can always be made.
    engine::DrawItem item(const media::Image* image, const media::TextLayout* text, int& depth) {
        switch (rng_() % 6) {
            case 0:
                return engine::ColorQuad{corners(), {byte(), byte(), byte(), byte()}};
            case 1:
                if (text != nullptr)
                    return engine::GlyphRun{text, transform(), {byte(), byte(), byte()}, byte()};
                [[fallthrough]];
            case 2:
                // At most four clips are nested inside the enclosing one; at that depth the pick
                // becomes a pop.
                if (depth < 4) {
                    ++depth;
                    return engine::ClipPush{engine::Rect(coord(), coord(), real(-5, 60), real(-5, 60))};
                }
                [[fallthrough]];
            case 3:
                // Popping only at a depth above zero keeps the enclosing clip in place. Without
                // this check a list could remove it and then draw outside rightfully.
                if (depth > 0) {
                    --depth;
                    return engine::ClipPop{};
                }
                [[fallthrough]];
            default:
                // The source box can begin 8 pixels before the image and end far past its 13 by 9
                // pixels, or have a negative size.
                return engine::ImageQuad{image,
                                         engine::Rect(real(-8, 20), real(-8, 20), real(-4, 30), real(-4, 30)),
                                         corners(),
                                         byte(),
                                         {byte(), byte(), byte()}};
        }
    }

private:
    // The only source of chance, seeded with the trial number, so a trial named in a failure can
    // be run again by itself.
    std::mt19937 rng_;
};

}  // namespace

TEST(RenderBounds, RandomListsNeverDrawOutsideTheClip) {
    // Alpha grows by 20 along the diagonals and wraps from x + y = 13, where 260 becomes 4, so
    // clear, faint and nearly solid pixels all occur.
    auto image = makeImage("noise", 13, 9, [](int x, int y) {
        return engine::Color4B{static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 27), 200,
                               static_cast<std::uint8_t>((x + y) * 20)};
    });
    auto font = systemFont();
    // Declared outside the block because the glyph runs point to it through all the trials.
    // Without the packaged font it stays unused and the maker is given null.
    media::TextLayout text;
    if (font) {
        media::TextStyle style;
        style.fontSize = 9;
        style.width = 30;
        text = media::TextLayout::lay(*font, nullptr,
                                      "Ab \xE6\xB0\xB4\xE3\x81\xAE\xE5\xA4\x89\xE5\x8C\x96 xyz", style);
    }
    const engine::Color4B background{10, 20, 30, 255};
    const std::uint32_t bg = render::Blend::premultiply(background);
    // One renderer serves all the trials, so anything it carried over from one frame could spoil
    // the next.
    render::Renderer renderer;
    int paintedTrials = 0;
    for (unsigned trial = 0; trial < 400; ++trial) {
        ListMaker maker(trial);
        render::Framebuffer fb(41, 29);
        // The enclosing clip, in world points at the trial's scale.
        float scale = maker.real(0.5f, 3.0f);
        render::PixelMapping mapping{scale, {maker.real(-5, 5), maker.real(-5, 5)}, 29};
        // The clip is 20 by 15 pixels. Its left edge lies at 3 to 9 and its top at 2 to 6, so it
        // ends by column 29 and row 21 of a 41 by 29 frame, with pixels to check on every side.
        int x0 = 3 + static_cast<int>(trial % 7), y0 = 2 + static_cast<int>(trial % 5);
        int x1 = x0 + 20, y1 = y0 + 15;
        // Turns pixel edges back into world points. Rows count down from the top but world y
        // counts up, hence 29 - y. At scale 1 with a zero origin, trial 0 has corners (3, 27) and
        // (23, 12), which make the clip Rect(3, 12, 20, 15).
        engine::Vec2 tl((x0 / scale) + mapping.origin.x, (29 - y0) / scale + mapping.origin.y);
        engine::Vec2 br((x1 / scale) + mapping.origin.x, (29 - y1) / scale + mapping.origin.y);
        engine::DrawList list;
        list.add(engine::ClipPush{engine::Rect(tl.x, br.y, br.x - tl.x, tl.y - br.y)});
        int depth = 0;
        for (int i = 0; i < 24; ++i)
            list.add(maker.item(image.get(), font ? &text : nullptr, depth));
        // Closes the clips the maker left open; the pop after the loop then matches the enclosing
        // one.
        for (; depth > 0; --depth)
            list.add(engine::ClipPop{});
        list.add(engine::ClipPop{});
        renderer.render(list, mapping, fb, background);
        ASSERT_EQ(fb.pixels().size(), 41u * 29u);
        bool painted = false;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x) {
                // The right and bottom edges are exclusive: column x1 and row y1 already lie
                // outside.
                bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (!inside)
                    ASSERT_EQ(fb.pixel(x, y), bg) << "trial " << trial << " pixel " << x << "," << y;
                else
                    ASSERT_EQ(fb.pixel(x, y) >> 24, 255u) << "the frame stays opaque";
                painted = painted || fb.pixel(x, y) != bg;
            }
        paintedTrials += painted;
    }
    // A renderer that drew nothing would pass all the checks above, so more than half of the 400
    // trials must change a pixel.
    EXPECT_GT(paintedTrials, 200) << "the lists must actually draw inside the clip";
}

TEST(RenderBounds, UnbalancedClipsAndMissingImagesAreHarmless) {
    render::Framebuffer fb(16, 16);
    engine::DrawList list;
    // The list starts with a pop that has no push, then an image and a glyph run with null
    // pointers, and ends with a clip left open. The white quad after them shows that drawing goes
    // on.
    list.add(engine::ClipPop{});
    list.add(engine::ImageQuad{nullptr, engine::Rect(0, 0, 4, 4), box(0, 0, 8, 8), 255, {}});
    list.add(engine::GlyphRun{nullptr, engine::Transform(), {}, 255});
    list.add(engine::ClipPush{engine::Rect(0, 0, 4, 4)});
    list.add(engine::ColorQuad{box(0, 0, 16, 16), {255, 255, 255, 255}});
    render::Renderer renderer;
    renderer.render(list, mappingFor(fb, 1), fb);
    // The clip covers 4 by 4 points at the bottom left, which are rows 12 to 15 of the frame.
    // Pixel (0, 15) is therefore white, while (8, 8) keeps the opaque black used when no
    // background is passed.
    EXPECT_EQ(at(fb, 0, 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(fb, 8, 8), (Rgba{0, 0, 0, 255}));
    // The unpopped clip of one frame does not reach the next.
    engine::DrawList next;
    next.add(engine::ColorQuad{box(0, 0, 16, 16), {255, 0, 0, 255}});
    renderer.render(next, mappingFor(fb, 1), fb);
    EXPECT_EQ(at(fb, 8, 8), (Rgba{255, 0, 0, 255}));
}
