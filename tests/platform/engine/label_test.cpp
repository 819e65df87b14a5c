// Labels: content sizes from real font metrics for a table of Japanese and Latin texts, wrapping at the
// line width, fixed boxes with alignment, bitmap-font labels, and missing fonts.
#include <gtest/gtest.h>

#include <variant>

#include "EngineFixture.h"
#include "platform/engine/Label.h"
#include "platform/media/FontCache.h"
#include "tests/platform/media/AssetDir.h"

using namespace engine;

namespace {

// Lays out labels with real font files and compares their sizes, lines, glyph positions and draw
// items with values worked out from the font metrics. The suite setup gathers the fonts into one
// asset directory, and each test's setup points the file lookup at it before any label is made. A
// parameterized suite built on the same fixture covers wrapping and fixed boxes. The single tests
// cover changes to a live label, alignment, fallback faces, bitmap fonts and missing fonts.
class LabelTest : public EngineFixture {
protected:
    // The bundled faces are large: linked into one asset root for the whole suite.
    static void SetUpTestSuite() {
        // The parameterized suite inherits this setup, so it runs once for each of the two suites,
        // and each run makes a directory that the matching teardown deletes.
        assets_ = new testing_support::AssetDir;
        // The chain stops at the first font that cannot be copied, so the flag is true only when
        // all three are present.
        haveFonts_ = assets_->copyBuildFont("fonts/system.otf") &&
                     assets_->copyBuildFont("fonts/arial.ttf") &&
                     assets_->copyBuildFont("fonts/KozGoPro-Bold.otf");
        // A bitmap font with two glyphs, "1" (id 49) and "0" (id 48). Their different advances, 20
        // and 24, make a mixed-up glyph show as a wrong width. It needs none of the bundled fonts.
        assets_->write("fonts/digits.fnt",
                       "common lineHeight=40 base=30\npage id=0 file=\"digits.png\"\n"
                       "char id=49 x=0 y=0 width=20 height=40 xoffset=0 yoffset=0 xadvance=20 page=0\n"
                       "char id=48 x=20 y=0 width=24 height=40 xoffset=0 yoffset=0 xadvance=24 page=0\n");
        assets_->writePng("fonts/digits.png", 64, 40, 0xFFFFFFFF);
    }
    static void TearDownTestSuite() { delete assets_; }
    void SetUp() override {
        EngineFixture::SetUp();
        files::FileUtils::shared().setAssetRoot(assets_->path());
    }
    void requireFonts() {
        if (!haveFonts_)
            GTEST_SKIP()
                << "the build's assets have no fonts (fonts/system.otf, arial.ttf, KozGoPro-Bold.otf)";
    }
    // Gives the expected height of one line straight from the face's metrics. An empty name means
    // the system font, and a face that cannot be loaded gives 0.
    static float lineHeight(std::string_view font, float size) {
        auto face = font.empty() ? media::FontCache::shared().systemFont("")
                                 : media::FontCache::shared().fontFile(font);
        return face ? face->lineHeight(size) : 0;
    }
    static inline testing_support::AssetDir* assets_ = nullptr;
    static inline bool haveFonts_ = false;
};

struct SizeCase {
    const char* name;
    Label::Kind kind;
    const char* font;  // "" for the system font
    const char* text;
    float size;
    // A zero leaves that axis free: {500, 0} wraps at 500 and lets the height follow the lines,
    // while {} does not wrap at all.
    Size dimensions;
    int lines;
};

class LabelSizes : public LabelTest, public ::testing::WithParamInterface<SizeCase> {};

}  // namespace

TEST_P(LabelSizes, ContentSizeComesFromTheWrappedLines) {
    requireFonts();
    const SizeCase& c = GetParam();
    // The expected height below is taken from the unnamed system font, so these rows also need
    // "Droid Sans" to resolve to a face with the same line height.
    auto label = c.kind == Label::Kind::SystemFont
                     ? Label::createWithSystemFont(c.text, "Droid Sans", c.size, c.dimensions)
                     : Label::createWithFontFile(c.text, c.font, c.size, c.dimensions);
    ASSERT_TRUE(label);
    EXPECT_EQ(static_cast<int>(label->layout().lines().size()), c.lines);
    Size size = label->contentSize();
    // With a line width set, the label is exactly that wide, however short its lines are. Without
    // one, the width comes from the text, so the test asks only that it is positive.
    if (c.dimensions.width > 0) {
        EXPECT_FLOAT_EQ(size.width, c.dimensions.width);
        for (const auto& line : label->layout().lines())
            EXPECT_LE(line.width, c.dimensions.width + 1e-3);
    } else {
        EXPECT_GT(size.width, 0);
    }
    // A fixed height wins over the text: the {258, 25} box stays 25 high. With {500, 0} and 3
    // lines, the height is three times the line height at 36.
    float expectedHeight =
        c.dimensions.height > 0 ? c.dimensions.height : c.lines * lineHeight(c.font, c.size);
    EXPECT_NEAR(size.height, expectedHeight, 1e-3);
}

// A kana or kanji is one em wide: at 36 points a 500-point line holds 13.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelSizes,
    ::testing::Values(
        SizeCase{"japaneseOneLine", Label::Kind::SystemFont, "", "電流計の見方", 36, {}, 1},
        SizeCase{"japaneseWrapsAt13",
                 Label::Kind::SystemFont,
                 "",
                 "電流計のマイナス端子を接続した場合の読み取り方として正しいのはどれか",
                 36,
                 {500, 0},
                 3},
        SizeCase{"japaneseWithLatinRun",
                 Label::Kind::SystemFont,
                 "",
                 "図の電流計のマイナス端子を500mAに接続した場合の電流計の読み取り方として正しいのはどれか",
                 36,
                 {500, 0},
                 4},
        SizeCase{
            "kanjiTitleInABox", Label::Kind::FontFile, "KozGoPro-Bold.otf", "電流計の見方", 24, {258, 25}, 1},
        SizeCase{"explicitNewline", Label::Kind::FontFile, "KozGoPro-Bold.otf", "苦手\nリスト", 24, {}, 2},
        SizeCase{"latinPercent", Label::Kind::FontFile, "arial.ttf", "100%", 16, {50, 12}, 1},
        SizeCase{"latinWrapsAtSpaces",
                 Label::Kind::FontFile,
                 "arial.ttf",
                 "Science study app for you",
                 20,
                 {160, 0},
                 2},
        SizeCase{"latinSystemRow", Label::Kind::SystemFont, "", "BGM", 30, {}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// No frame is stepped between a setter and the size check, so each setter has to leave the layout
// up to date by itself.
TEST_F(LabelTest, TextFontAndSizeChangesRelayoutAtOnce) {
    requireFonts();
    auto label = Label::createWithFontFile("0%", "arial.ttf", 20);
    float narrow = label->contentSize().width;
    label->setString("100%");
    EXPECT_GT(label->contentSize().width, narrow);
    float at20 = label->contentSize().height;
    label->setFontSize(40);
    // Line height grows in proportion to the font size, so going from 20 to 40 doubles it.
    EXPECT_NEAR(label->contentSize().height, 2 * at20, 1e-3);
    label->setFontFile("KozGoPro-Bold.otf", 40);
    EXPECT_EQ(label->fontName(), "KozGoPro-Bold.otf");
    EXPECT_NEAR(label->contentSize().height, lineHeight("KozGoPro-Bold.otf", 40), 1e-3);

    Json out = Json::object();
    label->describe(out);
    EXPECT_EQ(out.find("text")->asString(), "100%");
    EXPECT_EQ(out.find("font")->asString(), "KozGoPro-Bold.otf");
    EXPECT_EQ(out.find("fontSize")->asNumber(), 40);
}

TEST_F(LabelTest, RightAlignedTextEndsAtTheBoxEdgeAndDrawsOneRun) {
    requireFonts();
    auto label = Label::createWithFontFile("37%", "arial.ttf", 16, {50, 12}, HAlign::Right, VAlign::Center);
    const auto& line = label->layout().lines().at(0);
    const auto& last = line.glyphs.back();
    // The right edge of the text is the last glyph's position plus its advance, which must meet
    // the 50-point box width.
    EXPECT_NEAR(last.x + last.advance, 50, 1e-3);
    label->setTextColor({0, 0, 0});
    label->setOpacity(200);
    DrawList list;
    label->visit(list, Transform());
    ASSERT_EQ(list.items().size(), 1u);
    const GlyphRun& run = std::get<GlyphRun>(list.items()[0]);
    // The draw item points at the label's own layout and does not copy it, so the label has to
    // outlive the draw list.
    EXPECT_EQ(run.layout, &label->layout());
    EXPECT_EQ(run.color, (Color3B{0, 0, 0}));
    EXPECT_EQ(run.opacity, 200);
}

// The Latin face is asked for two Japanese characters. Each is one em wide, so at size 20 the
// width is 40, and the first glyph must name the system face as its font.
TEST_F(LabelTest, JapaneseInALatinFontFallsBackToTheSystemFace) {
    requireFonts();
    auto label = Label::createWithFontFile("答え", "arial.ttf", 20);
    EXPECT_NEAR(label->contentSize().width, 40, 1e-3);
    EXPECT_EQ(label->layout().lines()[0].glyphs[0].font, media::FontCache::shared().systemFont("").get());
}

TEST_F(LabelTest, BitmapFontLabelsUseTheirNaturalSize) {
    auto label = Label::createWithBitmapFont("digits.fnt", "10", HAlign::Center, 60);
    // The width is the given line width of 60. The height is half the font's 40-pixel line height,
    // as bitmap metrics count two pixels to a point.
    EXPECT_EQ(label->contentSize(), Size(60, 20));
    const auto& glyphs = label->layout().lines().at(0).glyphs;
    // "10" advances 20 + 24 = 44 pixels, or 22 points, so centring starts it at (60 - 22) / 2 =
    // 19.
    EXPECT_FLOAT_EQ(glyphs[0].x, (60 - 22) / 2.0f);
    ASSERT_TRUE(glyphs[0].page);
    EXPECT_EQ(glyphs[0].page->name(), "fonts/digits.png");
    auto narrow = Label::createWithBitmapFont("digits.fnt", "10", HAlign::Center, 15);
    EXPECT_EQ(narrow->layout().lines().size(), 1u) << "a number wider than its line is never cut";
    label->setString("1");
    // "1" alone is 10 points wide, so the new text is centred again and starts at 25.
    EXPECT_FLOAT_EQ(label->layout().lines().at(0).glyphs[0].x, (60 - 10) / 2.0f);
    Json out = Json::object();
    label->describe(out);
    EXPECT_EQ(out.find("font")->asString(), "digits.fnt");
    // A bitmap font has no chosen size, so the description leaves the field out.
    EXPECT_EQ(out.find("fontSize"), nullptr);
}

// A font that cannot be found does not make the factory fail: the label keeps its text and its box
// and adds nothing to the draw list. Without a box, as in the bitmap case at the end, the size is
// zero.
TEST_F(LabelTest, AMissingFontKeepsTheTextAndTheBox) {
    auto label = Label::createWithFontFile("abc", "missing.ttf", 20, {80, 30});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentSize(), Size(80, 30));
    EXPECT_EQ(label->text(), "abc");
    DrawList list;
    label->visit(list, Transform());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Label::createWithBitmapFont("missing.fnt", "1")->contentSize(), Size(0, 0));
}
