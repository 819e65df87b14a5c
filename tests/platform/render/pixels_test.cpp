// Exact pixels of small cases: sampling and placement of a scaled sprite, anchors, blending of colour
// layers, clipping, glyph coverage, the densest image variant, 3-D foreshortening, the fade, the
// unchanged-frame skip and the focus ring.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Scene.h"
#include "platform/media/ImageCache.h"
#include "platform/media/TextLayout.h"
#include "platform/render/FrameRenderer.h"
#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

namespace {

// Draws small scenes and checks the resulting pixels against values worked out by hand. The first
// group builds a node tree or a draw list, renders it with a new Renderer and reads single pixels
// or the painted rectangle. World y grows upwards while pixel rows grow downwards, so expected
// rows are counted from the frame's height. The second group drives the shared Director through a
// FrameRenderer: input and time take effect in stepFrame(), and renderFrame() then shows the
// outcome.
const engine::Color4B kBlue{0, 0, 255, 255};

// Two white columns, then two black ones.
std::shared_ptr<media::Image> halfWhite() {
    // The hard edge between columns 1 and 2 makes any error in the sampling position visible as a
    // wrong grey.
    return makeImage("half", 4, 4, [](int x, int) {
        return x < 2 ? engine::Color4B{255, 255, 255, 255} : engine::Color4B{0, 0, 0, 255};
    });
}

// Collects the node's draw commands under an identity transform and renders them at `scale` pixels
// per point. The renderer is new on each call, so nothing kept from an earlier call can influence
// the result.
void renderNode(engine::Node& root, render::Framebuffer& fb, float scale, engine::Color4B bg = kBlue) {
    engine::DrawList list;
    root.visit(list, engine::Transform());
    render::Renderer renderer;
    renderer.render(list, mappingFor(fb, scale), fb, bg);
}

// The smallest pixel rectangle holding every pixel that is not `bg`.
render::PixelRect painted(const render::Framebuffer& fb, engine::Color4B bg) {
    // Starts inside out, so the first differing pixel sets all four sides; a frame with none
    // returns this rectangle unchanged. The right and bottom sides are exclusive: a lone pixel (3,
    // 5) gives {3, 5, 4, 6}.
    render::PixelRect r{fb.width(), fb.height(), 0, 0};
    // The framebuffer's words are compared directly, so the background has to be in the same
    // premultiplied form. Anything painted in exactly the background colour goes unnoticed.
    std::uint32_t b = render::Blend::premultiply(bg);
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            if (fb.pixel(x, y) != b)
                r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1), std::max(r.y1, y + 1)};
    return r;
}

}  // namespace

TEST(RenderPixels, SpriteAtScaleTwoIsSampledBilinearlyAndPlacedOnWholePixels) {
    // A 4x4-pixel image is 2x2 points; at scale 2 it covers 4x4 points, 8x8 pixels at 2 pixels per point.
    auto sprite = engine::Node::make<ImageNode>(halfWhite());
    sprite->setScale(2);
    sprite->setPosition(1, 1);
    render::Framebuffer fb(16, 16);
    renderNode(*sprite, fb, 2);
    // The sprite spans 1..5 points both ways, which is columns 2..10; counted from the bottom of
    // 16 rows, that is rows 6..14.
    EXPECT_EQ(painted(fb, kBlue), (render::PixelRect{2, 6, 10, 14}));
    // Destination pixel centres fall at texel positions -0.25, 0.25, 0.75 ... 3.25 (clamped at the edges).
    const int expected[8] = {255, 255, 255, 191, 64, 0, 0, 0};
    // Column 3 samples at 1.25, a quarter of the way from white to black: 255 * 0.75 = 191. Column
    // 4 samples at 1.75 and gives 64.
    for (int y = 6; y < 14; ++y)
        for (int i = 0; i < 8; ++i) {
            Rgba p = at(fb, 2 + i, y);
            EXPECT_NEAR(p[0], expected[i], 1) << "column " << i << " row " << y;
            EXPECT_EQ(p[0], p[2]) << "grey, and no blue left under an opaque sprite";
            EXPECT_EQ(p[3], 255);
        }
    // A copied framebuffer has to keep both its size and its pixels.
    render::Framebuffer copy = fb;
    ASSERT_EQ(copy.width(), 16);
    EXPECT_TRUE(std::equal(copy.pixels().begin(), copy.pixels().end(), fb.pixels().begin()));
}

// The anchor is a fraction of the sprite's size, measured from its bottom-left corner; the box is
// in pixels with exclusive right and bottom sides.
struct AnchorCase {
    engine::Vec2 anchor;
    render::PixelRect box;
};

class RenderAnchor : public ::testing::TestWithParam<AnchorCase> {};

// Moving the anchor must shift the picture and leave the position alone. With anchor (1, 0) the
// sprite spans x 2..6 and y 6..10 in points, hence columns 4..12 and rows 24 - 20 = 4 to 24 - 12 =
// 12.
TEST_P(RenderAnchor, PositionIsThatOfTheAnchorPoint) {
    auto sprite = engine::Node::make<ImageNode>(halfWhite());
    sprite->setScale(2);
    sprite->setAnchorPoint(GetParam().anchor);
    sprite->setPosition(6, 6);
    render::Framebuffer fb(24, 24);
    renderNode(*sprite, fb, 2);
    EXPECT_EQ(painted(fb, kBlue), GetParam().box);
}

// The sprite is 4x4 points (8x8 pixels); the frame is 24 pixels high, so world y = 6 is pixel row 12.
INSTANTIATE_TEST_SUITE_P(Anchors, RenderAnchor,
                         ::testing::Values(AnchorCase{{0, 0}, {12, 4, 20, 12}},
                                           AnchorCase{{0.5f, 0.5f}, {8, 8, 16, 16}},
                                           AnchorCase{{1, 1}, {4, 12, 12, 20}},
                                           AnchorCase{{1, 0}, {4, 4, 12, 12}}));

TEST(RenderPixels, HalfTransparentColourLayerOverOpaqueOne) {
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create({0, 0, 255, 255}, {8, 8}));
    auto veil = engine::LayerColor::create({255, 0, 0, 128}, {4, 8});
    root->addChild(veil);
    render::Framebuffer fb(8, 8);
    // Black instead of the default blue, so that the blue layer can be told from the background.
    renderNode(*root, fb, 1, {0, 0, 0, 255});
    EXPECT_EQ(at(fb, 0, 0), (Rgba{128, 0, 127, 255}));  // 255*128/255 red over 255*127/255 blue
    // Column 3 is the veil's last and column 4 the first without it, so this pair of checks pins
    // its right edge.
    EXPECT_EQ(at(fb, 3, 7), (Rgba{128, 0, 127, 255}));
    EXPECT_EQ(at(fb, 4, 0), (Rgba{0, 0, 255, 255}));
    // Drawing order is z first: the veil under the blue layer is hidden.
    veil->setZOrder(-1);
    renderNode(*root, fb, 1, {0, 0, 0, 255});
    EXPECT_EQ(at(fb, 0, 0), (Rgba{0, 0, 255, 255}));
}

TEST(RenderPixels, ClipsNestAndPopsRestoreTheOuterClip) {
    render::Framebuffer fb(10, 10);
    engine::DrawList list;
    list.add(engine::ClipPush{engine::Rect(2, 2, 6, 6)});  // pixels x 2..7, rows 2..7
    list.add(engine::ClipPush{engine::Rect(0, 0, 4, 4)});  // meets it in x 2..3, rows 6..7
    // Larger than the frame on all sides, so the clip alone decides what turns red.
    list.add(engine::ColorQuad{box(-5, -5, 20, 20), {255, 0, 0, 255}});
    list.add(engine::ClipPop{});
    // Tells the possible clip states apart: under the inner clip nothing would turn green, and
    // with no clip the green would reach column 9.
    list.add(engine::ColorQuad{box(5, 5, 20, 20), {0, 255, 0, 255}});  // only x 5..7, rows 2..4
    list.add(engine::ClipPop{});
    list.add(engine::ColorQuad{box(9, 0, 1, 1), {255, 255, 255, 255}});  // no clip any more
    render::Renderer renderer;
    renderer.render(list, mappingFor(fb, 1), fb, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The three expected areas do not overlap, so the order of these tests does not
            // matter.
            Rgba want{0, 0, 255, 255};
            if (x >= 2 && x < 4 && y >= 6 && y < 8)
                want = {255, 0, 0, 255};
            if (x >= 5 && x < 8 && y >= 2 && y < 5)
                want = {0, 255, 0, 255};
            if (x == 9 && y == 9)
                want = {255, 255, 255, 255};
            EXPECT_EQ(at(fb, x, y), want) << x << "," << y;
        }
}

TEST(RenderPixels, GlyphCoverageIsBlendedAtItsRasterisedPlace) {
    auto font = systemFont();
    if (!font)
        GTEST_SKIP() << "the build's packaged fonts are missing";
    media::TextStyle style;
    style.fontSize = 10;
    auto layout = media::TextLayout::lay(*font, nullptr, "\xE6\xB0\xB4", style);  // 水
    ASSERT_EQ(layout.lines().size(), 1u);
    // A reference into the layout, and the glyph run below keeps the layout's address too, so the
    // layout must outlive both.
    const media::PlacedGlyph& g = layout.lines()[0].glyphs.at(0);

    render::Framebuffer fb(64, 64);
    engine::DrawList list;
    list.add(engine::GlyphRun{&layout, engine::Transform::translation(3, 4), {255, 255, 0}, 255});
    render::Renderer renderer;
    renderer.render(list, mappingFor(fb, 3), fb, {0, 0, 255, 255});

    // Rasterised at the final pixel size, 3 pixels per point, as the renderer is expected to do,
    // rather than enlarged from size 10.
    auto bitmap = font->rasterGlyph(g.codepoint, g.size * 3);
    ASSERT_GT(bitmap->width, 0);
    // The glyph's origin is rounded to a whole pixel first and the bitmap's own offsets are added
    // afterwards. An origin at the layout's zero point would fall on column 3 * 3 = 9 and row 64 -
    // 4 * 3 = 52.
    int ox = static_cast<int>(std::lround((3 + g.x) * 3)) + bitmap->left;
    int oy = static_cast<int>(std::lround(64 - (4 + g.y) * 3)) + bitmap->top;
    int inked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int c = 0;
            if (x >= ox && x < ox + bitmap->width && y >= oy && y < oy + bitmap->height)
                c = bitmap->coverage[static_cast<std::size_t>(y - oy) * bitmap->width + (x - ox)];
            inked += c > 0;
            // Yellow over blue turns coverage straight into colour: coverage 100 gives {100, 100,
            // 155}. Outside the bitmap the coverage is 0 and plain blue is expected.
            int yellow = static_cast<int>(render::Blend::div255(255 * c));
            ASSERT_EQ(at(fb, x, y), (Rgba{yellow, yellow, 255 - yellow, 255})) << x << "," << y;
        }
    // Without this, a blank bitmap would match a blank frame and the test would pass having
    // checked nothing.
    EXPECT_GT(inked, 20);
}

TEST(RenderPixels, ImagesAreDrawnFromTheirDensestVariantAtTheNominalSize) {
    // The process id keeps test processes running at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("lumora-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The two variants differ in colour, so the drawn pixel tells which file was read: red for the
    // plain one, green for the @2x one.
    const std::uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    std::vector<std::uint8_t> green(16 * 4);
    for (std::size_t i = 0; i < 16; ++i)
        green[i * 4 + 1] = 255, green[i * 4 + 3] = 255;
    ASSERT_TRUE(stbi_write_png((dir / "dot.png").c_str(), 2, 2, 4, red, 8));
    ASSERT_TRUE(stbi_write_png((dir / "dot@2x.png").c_str(), 4, 4, 4, green.data(), 16));
    files::FileUtils::shared().setAssetRoot(dir.string());
    auto image = media::Image::open("dot.png");
    ASSERT_TRUE(image);
    auto sprite = engine::Node::make<ImageNode>(image);  // 1 x 1 point
    render::Framebuffer fb(8, 8);
    renderNode(*sprite, fb, 4);
    // One point at 4 pixels per point covers 4 x 4 pixels at the bottom left. Treating the denser
    // file as a larger picture would double that.
    EXPECT_EQ(painted(fb, kBlue), (render::PixelRect{0, 4, 4, 8}));
    EXPECT_EQ(at(fb, 1, 5), (Rgba{0, 255, 0, 255}));
    std::filesystem::remove_all(dir);
}

TEST(RenderPixels, TurnAboutTheVerticalAxisForeshortensWithPerspective) {
    auto white = makeImage("white", 80, 80, [](int, int) { return engine::Color4B{255, 255, 255, 255}; });
    auto card = engine::Node::make<ImageNode>(white);  // 40 x 40 points
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(50, 50);
    card->setRotation3D({0, 60, 0});
    render::Framebuffer fb(100, 100);
    renderNode(*card, fb, 1, {0, 0, 0, 255});
    render::PixelRect r = painted(fb, {0, 0, 0, 255});
    // cos 60 halves the width; perspective makes it a little off that and the two sides unequal.
    EXPECT_NEAR(r.x1 - r.x0, 20, 3);
    // Counts the pixels of a column that are more than half white, so faint edge pixels do not
    // lengthen it.
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            n += at(fb, x, y)[0] > 128;
        return n;
    };
    // Measured one pixel inside each side, because the outermost columns may be only partly
    // covered. A plain horizontal squeeze would give two equal heights.
    int left = columnHeight(r.x0 + 1), right = columnHeight(r.x1 - 2);
    EXPECT_NE(left, right);
    EXPECT_GE(std::abs(left - right), 2);
    EXPECT_NEAR((left + right) / 2.0, 40, 4);
}

TEST(RenderPixels, ALargeTurnedCardIsDrawnWholeAcrossItsBands) {
    // Big enough to be sampled in bands of rows on several threads: a vertical ramp stays a ramp.
    auto ramp = makeImage("ramp", 256, 256, [](int, int y) {
        // Green holds the picture's row number and blue marks the card against the black
        // background.
        return engine::Color4B{0, static_cast<std::uint8_t>(y), 255, 255};
    });
    auto card = engine::Node::make<ImageNode>(ramp);  // 128 x 128 points
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(128, 128);
    card->setScale(1.8f);  // about 900 pixels high, 700 000 pixels in all
    card->setRotation3D({0, 30, 0});
    render::Framebuffer fb(1024, 1024);
    renderNode(*card, fb, 4, {0, 0, 0, 255});
    render::PixelRect r = painted(fb, {0, 0, 0, 255});
    ASSERT_GT(r.y1 - r.y0, 800);
    // One column through the middle crosses all the bands from top to bottom.
    const int x = (r.x0 + r.x1) / 2;
    int last = -1, rows = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        if (at(fb, x, y)[2] < 250)
            continue;  // above or below the card in this column
        ++rows;
        const int green = at(fb, x, y)[1];
        EXPECT_GE(green, last) << y;  // rows run top to bottom of the picture, none missing or swapped
        // 256 picture rows over about 920 pixels raise green by roughly 0.28 a row, so a jump
        // above 2 means rows were lost. On the first row `last` is -1 and is taken as 0, so the
        // ramp must also start near its top.
        EXPECT_LE(green - std::max(last, 0), 2) << y;
        last = green;
    }
    EXPECT_GT(rows, 800);
    // The ramp has to reach the picture's last rows, which a missing bottom band would prevent.
    EXPECT_GE(last, 250);
}

// Runs each test on the process-wide Director, reset before and after so that no scene, metrics or
// queued input passes from one test to the next. The FrameRenderer belongs to the test object and
// therefore starts fresh.
class RenderFrames : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        // A tenth of the design size in both directions: the proportions match, so nothing is
        // cropped and the red layer fills the frame.
        director().metrics().setFrameSize({48, 32});
        director().metrics().setDesignResolution({480, 320}, engine::ResolutionPolicy::NoBorder);
        director().runWithScene(sceneOf({255, 0, 0, 255}));
    }
    void TearDown() override { director().reset(); }
    static engine::Director& director() { return engine::Director::shared(); }
    static std::shared_ptr<engine::Scene> sceneOf(engine::Color4B c) {
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(c, {480, 320}));
        return scene;
    }
    render::FrameRenderer frames_;
};

// No stepFrame() runs here, so the decision to draw has to come from the scene and the metrics
// themselves. A changed colour and a changed frame size must each be enough.
TEST_F(RenderFrames, UnchangedFrameIsSkippedAndAChangeDrawsAgain) {
    EXPECT_TRUE(frames_.renderFrame(director()));
    EXPECT_FALSE(frames_.renderFrame(director()));
    EXPECT_EQ(frames_.framesDrawn(), 1u);
    director().runningScene()->children()[0]->setColor({0, 255, 0});
    EXPECT_TRUE(frames_.renderFrame(director()));
    EXPECT_EQ(at(frames_.framebuffer(), 10, 10), (Rgba{0, 255, 0, 255}));
    director().metrics().setFrameSize({24, 16});
    EXPECT_TRUE(frames_.renderFrame(director()));
    EXPECT_EQ(frames_.framebuffer().width(), 24);
}

// A window resized to another shape under a running screen: the screen is drawn whole, as large as fits and
// centred, cut to what it laid out (its full-design colour layer would cover the margins otherwise), on the
// background colour, and touches map into it; the next screen lays out for the frame as it is now.
TEST_F(RenderFrames, AFrameOfAnotherShapeShowsTheRunningSceneWholeAndTheNextOneFillsIt) {
    director().metrics().setFrameSize({54, 96});  // 9:16: the visible area is 180 x 320 at (150, 0)
    director().replaceScene(sceneOf({255, 0, 0, 255}));
    director().stepFrame();
    director().metrics().setFrameSize({60, 80});  // 3:4: 0.25 px per point, the scene 45 px wide
    frames_.setBackground({0, 255, 0, 255});
    frames_.renderFrame(director());
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(frames_.framebuffer(), 6, 40), green);
    EXPECT_EQ(at(frames_.framebuffer(), 9, 40), red);
    EXPECT_EQ(at(frames_.framebuffer(), 50, 40), red);
    EXPECT_EQ(at(frames_.framebuffer(), 53, 40), green);
    const engine::Metrics shown = director().shownMetrics();
    EXPECT_NEAR(shown.pixelToPoint({30, 40}).x, 240, 1e-3);
    EXPECT_NEAR(shown.pixelToPoint({7.5f, 80}).x, 150, 1e-3);
    EXPECT_NEAR(shown.pixelToPoint({7.5f, 80}).y, 0, 1e-3);
    EXPECT_NEAR(shown.visibleSize().width, 180, 1e-3) << "the running screen keeps its layout";
    EXPECT_NEAR(director().metrics().visibleSize().width, 240, 1e-3) << "a screen built now gets the new one";

    director().replaceScene(sceneOf({0, 0, 255, 255}));
    director().stepFrame();
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 1, 40), blue);
    EXPECT_EQ(at(frames_.framebuffer(), 58, 40), blue);

    director().metrics().setFrameSize({120, 160});  // the same shape, larger: no margins
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 1, 80), blue);
}

TEST_F(RenderFrames, SceneFadeGoesThroughBlack) {
    director().replaceScene(sceneOf({0, 0, 255, 255}), true);
    // The step counts only need to land in the right phase: under half of the fade after 8, past
    // half after 23, finished after 33. The exact brightness is computed from fadeProgress().
    for (int i = 0; i < 8; ++i)
        director().stepFrame();
    ASSERT_TRUE(director().isFading());
    frames_.renderFrame(director());
    Rgba early = at(frames_.framebuffer(), 5, 5);
    EXPECT_EQ(early[2], 0);  // still the outgoing red scene
    // The outgoing scene darkens over the first half: at progress 0.25 red is 255 * 0.5, and at
    // 0.5 it is black. The second half mirrors this with 2 * progress - 1.
    EXPECT_NEAR(early[0], 255 * (1 - 2 * director().fadeProgress()), 2);
    for (int i = 0; i < 15; ++i)
        director().stepFrame();
    frames_.renderFrame(director());
    Rgba late = at(frames_.framebuffer(), 5, 5);
    EXPECT_EQ(late[0], 0);  // the incoming blue scene, brightening
    EXPECT_NEAR(late[2], 255 * (2 * director().fadeProgress() - 1), 2);
    for (int i = 0; i < 10; ++i)
        director().stepFrame();
    EXPECT_FALSE(director().isFading());
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 5, 5), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderFrames, TheFocusRingIsDrawnAroundTheFocusedButtonOnlyAfterAKeyPress) {
    // One pixel per point, so the button's box can be checked in whole pixels.
    director().metrics().setFrameSize({480, 320});
    auto face = engine::Node::create();
    face->setContentSize({40, 20});
    auto item = engine::MenuItemSprite::create(face, nullptr, [](engine::MenuItem*) {});
    item->setPosition(240, 160);  // the box spans 220..260 x 150..170
    item->setAccessibility({"ok", engine::Accessibility::Role::Button, {}});
    director().runningScene()->addChild(engine::Menu::create({item}));
    const Rgba red{255, 0, 0, 255}, sun{255, 210, 63, 255};
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 261, 160), red) << "no ring before a key";
    director().queueKey({engine::Key::Tab, false});
    // The queued key acts only when the Director steps; rendering before this would still show no
    // ring.
    director().stepFrame();
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 261, 160), sun) << "right of the box";
    // World y 172 is two points above the box's top edge at 170; subtracting from 320 turns it
    // into a pixel row.
    EXPECT_EQ(at(frames_.framebuffer(), 240, 320 - 172), sun) << "above the box";
    EXPECT_EQ(at(frames_.framebuffer(), 240, 160), red) << "the button itself is not covered";
    EXPECT_EQ(at(frames_.framebuffer(), 266, 160), red) << "the ring is thin";
    // The touch lands well away from the button, so the ring disappears without the button being
    // pressed.
    director().queueTouch(engine::TouchPhase::Began, {100, 100});
    director().queueTouch(engine::TouchPhase::Ended, {100, 100});
    director().stepFrame();
    frames_.renderFrame(director());
    EXPECT_EQ(at(frames_.framebuffer(), 261, 160), red) << "a touch hides the ring";
}
