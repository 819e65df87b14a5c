// Sprites: content size from the image (and from the new image after a texture change), frames of sheets
// read from property lists, and what a sprite puts in the draw list and the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "EngineFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/media/ImageCache.h"
#include "platform/media/PropertyList.h"
#include "tests/platform/media/AssetDir.h"

using namespace engine;

namespace {

// Loads images and sheets written to a temporary asset folder and checks what sprites and the
// shared frame cache make of them. A sheet is a property list that maps frame names to pixel
// rectangles on one page image; addSheet enters them in the cache and sprites then look them up by
// frame name. Sizes in points are half the pixel sizes, while source rectangles stay in pixels.
// The cache outlives a single test, so it has to be emptied around each one.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>count0.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{40,20}</string></dict>
    <key>count1.png</key><dict><key>frame</key><string>{{42,0},{10,10}}</string><key>offset</key><string>{4,-2}</string>
      <key>sourceSize</key><string>{20,16}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>count.png</string></dict>
</dict></plist>)";

class SpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Frames left by an earlier test would otherwise still be found by name.
        SpriteFrameCache::shared().clear();
        assets.writePng("images/a.png", 100, 60, 0xFF0000FF);
        assets.writePng("images/b.png", 30, 80, 0x00FF00FF);
        assets.writePng("anime/count.png", 64, 32, 0xFFFFFFFF);
        assets.write("anime/count.plist", kSheet);
    }
    void TearDown() override {
        SpriteFrameCache::shared().clear();
        EngineFixture::TearDown();
    }
    testing_support::AssetDir assets;
};

// The reference points into the list, so it holds only while the list is alive and unchanged.
// std::get throws if the single item is not an image quad.
const ImageQuad& onlyQuad(const DrawList& list) {
    EXPECT_EQ(list.items().size(), 1u);
    return std::get<ImageQuad>(list.items().at(0));
}

}  // namespace

TEST_F(SpriteTest, TakesItsImagesSizeAndFollowsATextureChange) {
    auto sprite = Sprite::create("images/a.png");
    EXPECT_EQ(sprite->contentSize(), Size(50, 30));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    // The size is known although no pixels have been decoded, so creating a sprite does not pay
    // for decoding its image.
    EXPECT_FALSE(sprite->image()->isDecoded());

    EXPECT_TRUE(sprite->setTexture("images/b.png"));
    EXPECT_EQ(sprite->contentSize(), Size(15, 40));
    EXPECT_EQ(sprite->imageName(), "images/b.png");
    // The source rectangle must follow the new image too; the old one, 100 x 60, would reach
    // beyond its 30 x 80 pixels.
    EXPECT_EQ(sprite->sourceRect(), Rect(0, 0, 30, 80));

    EXPECT_FALSE(sprite->setTexture("images/missing.png"));
    EXPECT_EQ(sprite->contentSize(), Size(15, 40)) << "a missing image changes nothing";
    EXPECT_EQ(sprite->imageName(), "images/b.png");
}

TEST_F(SpriteTest, DrawsOneQuadOverItsBoxWithTintAndOpacity) {
    auto sprite = Sprite::create("images/a.png");
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    DrawList list;
    sprite->visit(list, Transform());
    const ImageQuad& quad = onlyQuad(list);
    EXPECT_EQ(quad.image, sprite->image());
    EXPECT_EQ(quad.source, Rect(0, 0, 100, 60));
    // The 50 x 30 point box is doubled to 100 x 60 and centred on (100, 100), giving x 50 to 150
    // and y 70 to 130. The source above stays at the image's own pixels whatever the scale.
    EXPECT_EQ(quad.corners[0], Vec2(50, 70));
    EXPECT_EQ(quad.corners[2], Vec2(150, 130));
    EXPECT_EQ(quad.opacity, 128);
    EXPECT_EQ(quad.tint, (Color3B{10, 20, 30}));

    Json out = Json::object();
    sprite->describe(out);
    ASSERT_TRUE(out.find("image"));
    EXPECT_EQ(out.find("image")->asString(), "images/a.png");
}

TEST_F(SpriteTest, AMissingImageGivesAnEmptySpriteThatDrawsNothing) {
    for (const char* name : {"images/none.png", ""}) {
        auto sprite = Sprite::create(name);
        // A failed load still gives a sprite object, only one of zero size.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->contentSize(), Size(0, 0));
        DrawList list;
        sprite->visit(list, Transform());
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(SpriteTest, SheetFramesGiveTheirRectangleAndUntrimmedSize) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSheet("anime/count.plist"));
    auto sprite = Sprite::createWithFrameName("count0.png");
    EXPECT_EQ(sprite->contentSize(), Size(20, 10));
    EXPECT_EQ(sprite->imageName(), "count0.png");
    // imageName gives the frame's name, while the image is the whole page. The sheet lists the
    // page as count.png, and it is found beside the sheet in anime/.
    EXPECT_EQ(sprite->image()->name(), "anime/count.png");
    EXPECT_EQ(sprite->sourceRect(), Rect(0, 0, 40, 20));

    // A trimmed frame: 10 x 10 px of a 20 x 16 px frame, its centre 4 px right and 2 px down.
    ASSERT_TRUE(sprite->setSpriteFrame("count1.png"));
    EXPECT_EQ(sprite->contentSize(), Size(10, 8));
    // The box is the untrimmed 10 x 8 points with its centre at (5, 4). The offset of 4 and -2
    // pixels is 2 and -1 points, and subtracting half of the 5 x 5 drawn part gives a corner at
    // (4.5, 0.5).
    EXPECT_EQ(sprite->drawRect(), Rect(5 + 2 - 2.5f, 4 - 1 - 2.5f, 5, 5));

    EXPECT_FALSE(sprite->setSpriteFrame("count9.png"));
    // A failed change keeps the previous frame, whereas creating a sprite from an unknown frame
    // gives an empty one.
    EXPECT_EQ(sprite->imageName(), "count1.png");
    EXPECT_EQ(Sprite::createWithFrameName("count9.png")->contentSize(), Size(0, 0));
}

TEST_F(SpriteTest, MalformedSheetsLoadNothing) {
    struct Case {
        const char* name;
        const char* text;
    };
    // In turn: text that is not XML, a dictionary without frames, and a sheet whose page image
    // does not exist.
    for (Case c :
         {Case{"anime/notxml.plist", "frames!"},
          Case{"anime/noframes.plist", "<plist><dict><key>x</key><true/></dict></plist>"},
          Case{"anime/nopage.plist",
               "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
               "<string>gone.png</string></dict></dict></plist>"}}) {
        SCOPED_TRACE(c.name);
        assets.write(c.name, c.text);
        EXPECT_FALSE(SpriteFrameCache::shared().addSheet(c.name));
    }
    EXPECT_FALSE(SpriteFrameCache::shared().addSheet("anime/absent.plist"));

    // The first frame's rectangle has only one pair of numbers. That costs the sheet this frame
    // alone: addSheet still succeeds and the second frame is usable.
    assets.write(
        "anime/badrect.plist",
        "<plist><dict><key>frames</key><dict><key>bad.png</key><dict><key>frame</key><string>{{1,2}}"
        "</string></dict><key>good.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>count.png</string></dict>"
        "</dict></plist>");
    EXPECT_TRUE(SpriteFrameCache::shared().addSheet("anime/badrect.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().frame("bad.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::shared().frame("good.png"), nullptr);
}

// A frame whose rectangle is not a finite box on its page is skipped with one log line naming it; the
// sheet's other frames load (the page is 64 x 32 pixels).
class SheetRectangles : public SpriteTest, public testing::WithParamInterface<const char*> {};

// The parameter becomes the rectangle of bad.png. good.png covers the entire 64 x 32 page, which
// shows that a frame may touch the page's edges.
TEST_P(SheetRectangles, OffThePageAreSkippedWithOneLogLine) {
    assets.write(
        "anime/rects.plist",
        std::string("<plist><dict><key>frames</key><dict><key>bad.png</key><dict><key>frame</key><string>") +
            GetParam() +
            "</string></dict><key>good.png</key><dict><key>frame</key><string>{{0,0},{64,32}}</string>"
            "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>count.png</string>"
            "</dict></dict></plist>");
    host::setLogToStderr(false);
    // Taking the events empties the recorder, so the count below covers only what addSheet logs.
    host::Recorder::shared().take();
    EXPECT_TRUE(SpriteFrameCache::shared().addSheet("anime/rects.plist"));
    EXPECT_EQ(SpriteFrameCache::shared().frame("bad.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::shared().frame("good.png"), nullptr);
    std::vector<std::string> logged;
    for (const host::Event& e : host::Recorder::shared().take()) {
        // A log event carries its message in its last field.
        if (e.kind == "log")
            logged.push_back(std::get<std::string>(e.fields.back().second));
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("frame bad.png rectangle " + std::string(GetParam())), std::string::npos)
        << logged[0];
    host::setLogToStderr(true);
}

// Sizes too large for a 32-bit int or far off the page, values that are not finite, a negative
// origin, and boxes that start on the page but run over it: 60 + 10 = 70 exceeds 64 and 30 + 4 =
// 34 exceeds 32. NaN compares false with every number, so a test for being too large does not
// catch it.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetRectangles,
                         testing::Values("{{0,0},{220,2147483648}}", "{{0,0},{1e30,2}}", "{{-nan,0},{2,2}}",
                                         "{{-inf,0},{2,2}}", "{{0,-1},{2,2}}", "{{60,0},{10,10}}",
                                         "{{0,30},{4,4}}", "{{0,0},{+nan,2}}"));

// Every frame of every sheet the build ships lies on its page.
TEST(ShippedSheets, LoadEveryFrame) {
    namespace fs = std::filesystem;
    const fs::path root = LUMORA_ASSETS_DIR;
    if (!fs::exists(root))
        GTEST_SKIP() << "no assets assembled";
    // This test has no fixture, so it points the shared file lookup at the shipped assets itself
    // and clears both caches; entries from other tests' folders could otherwise answer for these
    // files.
    files::FileUtils::shared().setAssetRoot(root.string());
    media::ImageCache::shared().clear();
    SpriteFrameCache::shared().clear();
    int frames = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".plist")
            continue;
        // The loaders take names relative to the asset root, not full paths.
        const std::string name = fs::relative(entry.path(), root).string();
        const media::PlistValue list = media::PropertyList::load(name);
        // Points into list, which must stay alive while the members are walked below.
        const media::PlistValue* sheet = list.find("frames");
        if (!sheet)
            continue;  // a particle definition
        SCOPED_TRACE(name);
        ASSERT_TRUE(SpriteFrameCache::shared().addSheet(name));
        // The names come from the raw property list, so a frame that addSheet skipped shows up as
        // a failed lookup.
        for (const auto& [frame, unused] : sheet->members()) {
            EXPECT_NE(SpriteFrameCache::shared().frame(frame), nullptr) << frame;
            ++frames;
        }
    }
    // Without this the test would pass on a folder that holds no sheets.
    EXPECT_GT(frames, 0);
    SpriteFrameCache::shared().clear();
    media::ImageCache::shared().clear();
}
