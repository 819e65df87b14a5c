// One composed frame against its golden image: an opaque gradient background, a tinted sprite turned in the
// plane, a card turned about the vertical axis, a half-transparent panel, a clipped list, a partly filled
// bar, Japanese and Latin text from the packaged face and digits from a bitmap font.
// LUMORA_UPDATE_GOLDEN=1 rewrites the golden image instead of comparing.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "platform/media/FontCache.h"
#include "platform/media/TextLayout.h"
#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

namespace {

// Composes one frame out of many kinds of draw command and compares it, channel by channel, with a
// stored PNG. compose() fills a Scene with images, text layouts and the draw list; the test
// renders that list once into a 270 x 480 framebuffer, then either stores the result as the new
// reference or counts the values that differ. The list holds plain pointers into the Scene, so the
// Scene must stay alive and unmoved until rendering is over.
const char* kGolden = LUMORA_SOURCE_DIR "/tests/platform/render/golden/composed.png";

// Owns what the list points at: the images are added by get() and the layouts by address. The list
// is declared last, so it is destroyed before them.
struct Scene {
    std::shared_ptr<media::Image> gradient, ring, card;
    std::shared_ptr<const media::Font> font;
    std::shared_ptr<const media::BitmapFont> digits;
    media::TextLayout title, body, score;
    engine::DrawList list;
};

engine::Color4B ringAt(int x, int y) {
    float dx = x - 15.5f, dy = y - 15.5f, r = std::sqrt(dx * dx + dy * dy);
    // The alpha works out as 260 - 40 * |r - 10|, clamped: full within 0.125 of radius 10 and zero
    // from 6.5 away, so both the centre and the corners are transparent and the edges are soft.
    auto a =
        static_cast<std::uint8_t>(std::clamp((14.0f - std::abs(r - 10.0f)) * 40.0f - 300.0f, 0.0f, 255.0f));
    return {255, static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), a};
}

void compose(Scene& s) {
    s.gradient = makeImage("gradient", 60, 100, [](int x, int y) {
        return engine::Color4B{static_cast<std::uint8_t>(40 + y), static_cast<std::uint8_t>(90 + x),
                               static_cast<std::uint8_t>(200 - y), 255};
    });
    s.ring = makeImage("ring", 32, 32, ringAt);
    s.card = makeImage("card", 40, 56, [](int x, int y) {
        // Three pixels on each side: columns 0..2 and 37..39, rows 0..2 and 53..55.
        bool border = x < 3 || y < 3 || x > 36 || y > 52;
        return border ? engine::Color4B{30, 30, 30, 255}
                      : engine::Color4B{255, static_cast<std::uint8_t>(230 - y), 120, 255};
    });
    auto& l = s.list;
    // The visible area of a 270 x 480 frame is x 150..330, y 0..320.
    l.add(engine::ImageQuad{s.gradient.get(), engine::Rect(0, 0, 60, 100), box(150, 0, 180, 320), 255, {}});
    // The factors apply from right to left: the 32 x 32 box is first moved so that its centre is
    // the origin, then turned, then placed with that centre at (200, 250). Without the first step
    // it would turn about its corner.
    engine::Transform turned = engine::Transform::translation(200, 250) *
                               engine::Transform::rotation(0, 0, 30, 0) *
                               engine::Transform::translation(-16, -16);
    l.add(engine::ImageQuad{s.ring.get(),
                            engine::Rect(0, 0, 32, 32),
                            turned.corners(engine::Rect(0, 0, 32, 32)),
                            230,
                            {255, 255, 120}});
    // The same centring for the 40 x 56 card, with 400 as the perspective argument, so the two
    // vertical edges come out at different heights.
    engine::Transform page = engine::Transform::translation(280, 250) *
                             engine::Transform::rotation(0, 50, 0, 400) *
                             engine::Transform::translation(-20, -28);
    l.add(engine::ImageQuad{
        s.card.get(), engine::Rect(0, 0, 40, 56), page.corners(engine::Rect(0, 0, 40, 56)), 255, {}});
    l.add(engine::ColorQuad{box(160, 120, 160, 80), {0, 0, 0, 140}});
    // A clipped list: rows run past the clip at both ends.
    l.add(engine::ClipPush{engine::Rect(165, 130, 150, 60)});
    // Row 0 spans y 115..129 and lies wholly below the clip, which starts at 130; row 4 spans
    // 187..201 and only its lowest 3 points show.
    for (int i = 0; i < 5; ++i)
        l.add(engine::ColorQuad{box(170, 115 + i * 18.0f, 140, 14),
                                {static_cast<std::uint8_t>(60 + i * 40), 200, 255, 255}});
    l.add(engine::ClipPop{});
    // A progress bar at 60 %: only the filled part of its image.
    l.add(engine::ImageQuad{
        s.card.get(), engine::Rect(0, 20, 24, 10), box(170, 95, 84, 12), 255, {255, 255, 255}});
    if (s.font) {
        media::TextStyle style;
        style.fontSize = 16;
        s.title = media::TextLayout::lay(*s.font, nullptr, "\xE7\x90\x86\xE7\xA7\x91 Lumora", style);  // 理科
        l.add(engine::GlyphRun{&s.title, engine::Transform::translation(165, 290), {255, 255, 255}, 255});
        style.fontSize = 9;
        // Set after the title was laid out, so the width applies to the body alone.
        style.width = 150;
        s.body = media::TextLayout::lay(
            *s.font, nullptr,
            "\xE6\xB0\xB4\xE3\x81\xAF\xE6\xB8\xA9\xE3\x82\x81\xE3\x82\x8B\xE3\x81\xA8\xE4\xBD\x93\xE7\xA9\x8D"
            "\xE3\x81\x8C\xE5\xA2\x97\xE3\x81\x88\xE3\x82\x8B\xE3\x80\x82 Water expands when heated.",
            style);
        l.add(engine::GlyphRun{&s.body, engine::Transform::translation(165, 40), {20, 20, 60}, 255});
        // The title's layout is used a second time, now turned, scaled unequally and faded, so one
        // layout has to serve two transforms.
        l.add(engine::GlyphRun{&s.title,
                               engine::Transform::translation(240, 215) *
                                   engine::Transform::rotation(0, 0, -12, 0) *
                                   engine::Transform::scaling(0.8f, 1.1f),
                               {255, 220, 0},
                               200});
    }
    if (s.digits) {
        media::TextStyle style;
        s.score = media::TextLayout::lay(*s.digits, nullptr, "120", style);
        l.add(engine::GlyphRun{&s.score, engine::Transform::translation(175, 60), {255, 255, 255}, 255});
    }
}

}  // namespace

TEST(RenderGolden, ComposedFrameMatchesItsGoldenImage) {
    Scene s;
    s.font = systemFont();
    if (!s.font)
        GTEST_SKIP() << "the build's packaged fonts are missing";
    // The root and search path must be set before the font is requested by its bare file name.
    files::FileUtils::shared().setAssetRoot(LUMORA_ASSETS_DIR);
    files::FileUtils::shared().addSearchPath("fonts");
    s.digits = media::FontCache::shared().bitmapFont("scrore.fnt");
    ASSERT_TRUE(s.digits);
    compose(s);

    render::Framebuffer fb(270, 480);
    engine::Metrics metrics;
    // Must equal the framebuffer's size, since the pixel mapping is derived from it.
    metrics.setFrameSize({270, 480});
    render::Renderer renderer;
    renderer.render(s.list, render::PixelMapping::of(metrics), fb);

    // The variable's presence is what counts: even a value of 0 rewrites the image. The run then
    // ends as skipped, not as a passed comparison.
    if (std::getenv("LUMORA_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(fb.writePng(kGolden));
        GTEST_SKIP() << "golden image rewritten";
    }
    int w = 0, h = 0, n = 0;
    // The final 4 makes the loader return four channels whatever the file stores, which the index
    // i * 4 + c relies on.
    stbi_uc* golden = stbi_load(kGolden, &w, &h, &n, 4);
    ASSERT_NE(golden, nullptr) << "cannot read " << kGolden;
    ASSERT_EQ(w, 270);
    ASSERT_EQ(h, 480);
    // Two tolerances over channel values, not pixels: a difference of 3 is ignored, 4 counts as
    // off, and 65 or more counts as far as well.
    int off = 0, far = 0;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) {
            int d = std::abs(golden[i * 4 + c] - static_cast<int>(render::Blend::channel(fb.pixels()[i], c)));
            off += d > 3;
            far += d > 64;
        }
    stbi_image_free(golden);
    if (off > 0)
        fb.writePng(LUMORA_BINARY_DIR "/render_composed_actual.png");
    EXPECT_EQ(far, 0) << "see render_composed_actual.png in the build folder";
    // 270 * 480 / 200 allows 648 slightly different values out of 518400, while a single far one
    // fails the test.
    EXPECT_LE(off, w * h / 200) << "see render_composed_actual.png in the build folder";
}
