// Textures made ahead of a scene's first frame: preparing draws nothing, comes to an end a share at a time
// within a small budget, and the frames drawn after it are those drawn without it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/TextLayout.h"
#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

namespace {

struct Scene {
    std::shared_ptr<media::Image> photo, badge;
    std::shared_ptr<const media::Font> font;
    media::TextLayout label;
    engine::DrawList list;
};

// An opaque picture stretched over the frame, a half-transparent badge scaled up twice (faded), a turned
// card, and a label when the packaged font is there.
void compose(Scene& s) {
    s.photo = makeImage("photo", 90, 160, [](int x, int y) {
        return engine::Color4B{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y), 90, 255};
    });
    s.badge = makeImage("badge", 30, 30, [](int x, int y) {
        return engine::Color4B{255, static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                               static_cast<std::uint8_t>((x + y) * 4)};
    });
    auto quad = [](float x, float y, float w, float h) {
        return std::array<engine::Vec2, 4>{engine::Vec2(x, y), engine::Vec2(x + w, y),
                                           engine::Vec2(x + w, y + h), engine::Vec2(x, y + h)};
    };
    s.list.add(engine::ImageQuad{s.photo.get(), engine::Rect(0, 0, 90, 160), quad(0, 0, 60, 100), 255, {}});
    s.list.add(engine::ImageQuad{s.badge.get(), engine::Rect(0, 0, 30, 30), quad(5, 50, 30, 30), 255, {}});
    s.list.add(engine::ImageQuad{
        s.badge.get(), engine::Rect(0, 0, 30, 30), quad(30, 10, 25, 25), 150, {255, 200, 120}});
    engine::Transform page =
        engine::Transform::translation(10, 20) * engine::Transform::rotation(0, 40, 0, 400);
    s.list.add(engine::ImageQuad{
        s.badge.get(), engine::Rect(0, 0, 30, 30), page.corners(engine::Rect(0, 0, 30, 30)), 255, {}});
    s.font = systemFont();
    if (s.font) {
        media::TextStyle style;
        style.fontSize = 9;
        s.label = media::TextLayout::lay(*s.font, nullptr, "\xE7\x90\x86\xE7\xA7\x91 ok", style);  // 理科
        s.list.add(engine::GlyphRun{&s.label, engine::Transform::translation(8, 85), {255, 255, 255}, 255});
    }
}

TEST(RenderPrepare, AheadOfTimeTheFramesAreThoseDrawnWithout) {
    Scene s;
    compose(s);
    render::Framebuffer plain(120, 200), ahead(120, 200);
    const render::PixelMapping mapping = mappingFor(plain, 2);
    render::Renderer without, with;
    // Whatever the budget, preparing is done in a few calls and writes no pixel.
    ahead.fill({10, 20, 30, 255});
    const std::uint32_t before = ahead.pixel(0, 0);
    int calls = 1;
    while (!with.prepare(s.list, mapping, ahead, 2000))
        ASSERT_LT(++calls, 100);
    EXPECT_GT(calls, 1) << "a budget of 2000 pixels cannot hold the stretched picture";
    for (std::uint32_t p : ahead.pixels())
        ASSERT_EQ(p, before);
    EXPECT_GT(with.cache().bytes(), 0u);
    // The first and the later frames are the same pixels as those of a renderer that never prepared.
    for (int frame = 0; frame < 3; ++frame) {
        without.render(s.list, mapping, plain);
        with.render(s.list, mapping, ahead);
        ASSERT_TRUE(std::equal(plain.pixels().begin(), plain.pixels().end(), ahead.pixels().begin()))
            << "frame " << frame;
    }
}

TEST(RenderPrepare, ReadyAtOnceWhenEverythingIsMade) {
    Scene s;
    compose(s);
    render::Framebuffer fb(120, 200);
    const render::PixelMapping mapping = mappingFor(fb, 2);
    render::Renderer renderer;
    renderer.render(s.list, mapping, fb);
    renderer.render(s.list, mapping, fb);  // the second frame keeps resampled copies
    EXPECT_TRUE(renderer.prepare(s.list, mapping, fb, 1));
}

}  // namespace
