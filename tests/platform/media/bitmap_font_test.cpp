// Bitmap fonts: the ".fnt" text format with its pages, laid out at the natural size, and malformed files.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/BitmapFont.h"
#include "platform/media/FontCache.h"
#include "platform/media/TextLayout.h"
#include "tests/platform/media/AssetDir.h"

using media::BitmapFont;

namespace {

// Describes '0' (48), '1' (49) and a space (32) in pixels; layouts come out in points, two pixels
// to a point. The page name holds a space, so quoted values must be read whole. The text ends with
// a newline because BitmapFontBoxes appends another char line to it.
const char* kDigits = R"(info face="Score Digits" size=64 bold=0 italic=0 charset="" unicode=1
common lineHeight=80 base=64 scaleW=256 scaleH=128 pages=1 packed=0
page id=0 file="score digits.png"
chars count=3
char id=48   x=0     y=0     width=40    height=60    xoffset=2     yoffset=4    xadvance=44    page=0  chnl=15
char id=49   x=40    y=0     width=20    height=60    xoffset=6     yoffset=4    xadvance=30    page=0  chnl=15
char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0    xadvance=20    page=0  chnl=15
kernings count=1
kerning first=49 second=48 amount=-4
)";

}  // namespace

// Goes through the cache and real files, so that finding the page image is covered along with the
// parsing and the layout.
TEST(BitmapFont, ParsesGlyphsPagesAndKerningAndLaysOutInPoints) {
    testing_support::AssetDir assets;
    assets.write("fonts/score.fnt", kDigits);
    assets.writePng("fonts/score digits.png", 256, 128, 0xFFFFFFFF);
    auto font = media::FontCache::shared().bitmapFont("fonts/score.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeightPixels(), 80);
    ASSERT_EQ(font->pageNames().size(), 1u);
    EXPECT_EQ(font->pageNames()[0], "fonts/score digits.png") << "pages sit beside the font file";
    ASSERT_TRUE(font->page(0));
    // The 256 px page is 128 points wide.
    EXPECT_FLOAT_EQ(font->page(0)->width(), 128.0f);

    // "10": 1 advances 30 px, kerning -4, 0 is 40 px wide from xoffset 2: (30 - 4 + 2 + 40) / 2 points.
    media::TextLayout layout = media::TextLayout::lay(*font, nullptr, "10", {});
    ASSERT_EQ(layout.lines().size(), 1u);
    // The width runs to the end of the last advance, 44, and not to the glyph's right edge at 2 +
    // 40: 70 px make 35 points.
    EXPECT_FLOAT_EQ(layout.width(), (30 - 4 + 44) / 2.0f);
    EXPECT_FLOAT_EQ(layout.height(), 40.0f);
    const media::PlacedGlyph& zero = layout.lines()[0].glyphs[1];
    EXPECT_EQ(zero.page, font->page(0));
    EXPECT_FLOAT_EQ(zero.sourceX, 0.0f);
    EXPECT_FLOAT_EQ(zero.sourceW, 40.0f);
    // The box starts at the pen plus xoffset: 30 - 4 + 2 = 28 px, or 14 points.
    EXPECT_FLOAT_EQ(zero.boxX, (30 - 4 + 2) / 2.0f);
    // The glyph's top is 4 px below the line's top (the box height is 40 points).
    EXPECT_FLOAT_EQ(zero.boxY + zero.boxH, 40.0f - 2.0f);
    // 60 px make 30 points. With the top at 38 the box's lower edge, boxY, is at 8, since y grows
    // upward.
    EXPECT_FLOAT_EQ(zero.boxH, 30.0f);
}

TEST(BitmapFont, CentredInALineWidth) {
    // Parsed straight from memory with no asset root: layout needs the figures only, not the page
    // image.
    auto font = BitmapFont::parse(kDigits, "digits", "");
    ASSERT_TRUE(font);
    media::TextStyle style;
    style.width = 30;
    style.hAlign = media::HAlign::Center;
    media::TextLayout layout = media::TextLayout::lay(*font, nullptr, "0", style);
    EXPECT_FLOAT_EQ(layout.width(), 30.0f);
    // The advance of 44 px is 22 points, which leaves 8 of the 30 to share, so the pen starts at
    // 4. This x is the pen position, without the xoffset.
    EXPECT_FLOAT_EQ(layout.lines()[0].glyphs[0].x, (30.0f - 22.0f) / 2.0f);
    // Empty text gives no lines at all, even with a line width set.
    layout = media::TextLayout::lay(*font, nullptr, "", style);
    EXPECT_TRUE(layout.lines().empty());
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The text is a C string and ends at its first zero byte: the "binary" case counts as
// five bytes.
struct BadFnt {
    const char* name;
    const char* text;
};

class BitmapFontMalformed : public ::testing::TestWithParam<BadFnt> {};

TEST_P(BitmapFontMalformed, GivesNoFont) {
    EXPECT_EQ(BitmapFont::parse(GetParam().text, "bad", ""), nullptr);
}

// The cases cover input that is no text font, a missing or zero line height, no glyphs, a number
// with a letter in it, page ids that are undeclared or huge, and a negative size. In
// "undeclaredPage" the glyph asks for page 3 while only page 0 is declared, which must already
// fail in parse and not wait until the page is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontMalformed,
    ::testing::Values(
        BadFnt{"empty", ""}, BadFnt{"binary", "BMF\3\1\0\0\0"},
        BadFnt{"noCommon",
               "page id=0 file=\"a.png\"\nchar id=48 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"},
        BadFnt{"zeroLineHeight",
               "common lineHeight=0 base=0\npage id=0 file=\"a.png\"\nchar id=48 x=0 y=0 width=1 height=1 "
               "xadvance=1\n"},
        BadFnt{"noGlyphs", "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\n"},
        BadFnt{"badNumber",
               "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=4x8 x=0 y=0 width=1 height=1 "
               "xadvance=1\n"},
        BadFnt{"undeclaredPage",
               "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=48 x=0 y=0 width=1 height=1 "
               "xadvance=1 page=3\n"},
        BadFnt{"hugePageId", "common lineHeight=10 base=8\npage id=99999999 file=\"a.png\"\n"},
        BadFnt{"negativeWidth",
               "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=48 x=0 y=0 width=-1 height=1 "
               "xadvance=1\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BitmapFont, AMissingFileOrPageIsNoCrash) {
    testing_support::AssetDir assets;
    EXPECT_EQ(media::FontCache::shared().bitmapFont("none.fnt"), nullptr);
    // The font file is sound, but the page it names is never written.
    assets.write("lonely.fnt", kDigits);
    auto font = media::FontCache::shared().bitmapFont("lonely.fnt");
    ASSERT_TRUE(font) << "a font whose page is missing still lays out";
    EXPECT_EQ(font->page(0), nullptr);
    // The advance comes from the font file alone: 44 px, 22 points.
    EXPECT_FLOAT_EQ(media::TextLayout::lay(*font, nullptr, "0", {}).width(), 22.0f);
}

// A glyph box that is not wholly on its 256 x 128 page names no page, so no texel outside it is ever read;
// the glyph keeps its advance.
class BitmapFontBoxes : public testing::TestWithParam<const char*> {};

TEST_P(BitmapFontBoxes, OffThePageNameNoPage) {
    // A new AssetDir clears the font cache. Without that, the next parameter would get the font
    // cached under the same path by the previous one.
    testing_support::AssetDir assets;
    // Adds '2' (id 50) after the kerning lines and beyond the declared count of 3; it must still
    // be read as a glyph.
    assets.write("fonts/score.fnt", std::string(kDigits) + "char id=50 " + GetParam() +
                                        " xoffset=0 yoffset=0 xadvance=12 page=0\n");
    assets.writePng("fonts/score digits.png", 256, 128, 0xFFFFFFFF);
    auto font = media::FontCache::shared().bitmapFont("fonts/score.fnt");
    ASSERT_TRUE(font);
    media::PlacedGlyph inside, outside;
    // '0' lies wholly on the page and serves as the control. The size 32 is the info line's 64 px
    // in points, so nothing is scaled and the advance of 12 px below is 6 points.
    font->describeGlyph(U'0', 32, inside);
    font->describeGlyph(U'2', 32, outside);
    EXPECT_EQ(inside.page, font->page(0));
    EXPECT_EQ(outside.page, nullptr);
    EXPECT_FLOAT_EQ(font->advance(U'2', 32), 6.0f);
}

// Two boxes overrun by a little: 250 + 10 is past 256, and 120 + 10 is past 128. The ones with
// 2147483647 catch a check that adds in 32 bits: the sum would wrap to a negative number and seem
// to fit.
INSTANTIATE_TEST_SUITE_P(Boxes, BitmapFontBoxes,
                         testing::Values("x=2147483647 y=0 width=10 height=10",
                                         "x=250 y=0 width=10 height=10", "x=-1 y=0 width=10 height=10",
                                         "x=0 y=120 width=10 height=10",
                                         "x=0 y=2147483647 width=1 height=2147483647"));
