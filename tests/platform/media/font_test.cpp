// The bundled faces: metrics in points, wrapping of real Japanese and Latin texts with content sizes from
// those metrics, and rasterised glyph coverage. Skipped when the build has not assembled the fonts.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/FontCache.h"
#include "platform/media/TextLayout.h"
#include "platform/media/Utf8.h"
#include "tests/platform/media/AssetDir.h"

using media::FontCache;
using media::TextLayout;
using media::TextStyle;

namespace {

// Holds the two faces and their asset root in statics, since the suite hooks are static. A test
// here must not create its own AssetDir: that would clear the font cache and point the asset root
// elsewhere, and the checks for the same shared object would fail.
class BundledFonts : public ::testing::Test {
protected:
    // The faces are large: they are read once for the whole suite.
    static void SetUpTestSuite() {
        // Must come before the font lookups, because its constructor sets the asset root they
        // resolve against and empties the caches.
        assets_ = new testing_support::AssetDir;
        // Returning early leaves both faces null, which SetUp turns into a skip.
        if (!assets_->copyBuildFont("fonts/system.otf") || !assets_->copyBuildFont("fonts/arial.ttf"))
            return;
        japanese_ = FontCache::shared().systemFont("Droid Sans");
        latin_ = FontCache::shared().fontFile("arial.ttf");
    }
    // The statics would otherwise keep the faces until the process ends. They are released before
    // the AssetDir, whose destructor clears the caches and removes the folder.
    static void TearDownTestSuite() {
        japanese_.reset();
        latin_.reset();
        delete assets_;
    }
    void SetUp() override {
        // Also catches a font file that exists but could not be loaded.
        if (!japanese_ || !latin_)
            GTEST_SKIP() << "the build's assets have no readable fonts/system.otf or fonts/arial.ttf";
    }
    static inline testing_support::AssetDir* assets_ = nullptr;
    static inline std::shared_ptr<const media::Font> japanese_;
    static inline std::shared_ptr<const media::Font> latin_;
};

}  // namespace

TEST_F(BundledFonts, EverySystemFontNameIsTheSameFace) {
    // Compares pointers: an empty or different name must return the very object loaded for "Droid
    // Sans", not a second copy of a large face.
    EXPECT_EQ(FontCache::shared().systemFont(""), japanese_);
    EXPECT_EQ(FontCache::shared().systemFont("Arial"), japanese_);
    EXPECT_TRUE(japanese_->hasGlyph(U'漢'));
    EXPECT_TRUE(latin_->hasGlyph(U'%'));
    EXPECT_EQ(FontCache::shared().fontFile("nothing.ttf"), nullptr);
}

// A kana or kanji is one em wide, so at size 10 a 50-point line holds five of them.
TEST_F(BundledFonts, JapaneseWrapsToTheLineWidthWithRealMetrics) {
    // The first text has 23 characters: five to a line make 5 lines at size 10, while at size 20
    // they need 460 of the 500 points and stay on one. The third case has 26 characters, ten to a
    // line, so 3 lines.
    struct Case {
        const char* text;
        float size;
        float width;
        int lines;
    };
    for (Case c : {Case{"電流計のマイナス端子を接続した場合の読み取り方", 10, 50, 5},
                   Case{"電流計のマイナス端子を接続した場合の読み取り方", 20, 500, 1},
                   Case{"どの目盛りでもよいので、上から覗き込むように読み取る", 10, 100, 3},
                   Case{"答え。", 10, 20, 2}}) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.fontSize = c.size;
        style.width = c.width;
        TextLayout layout = TextLayout::lay(*japanese_, nullptr, c.text, style);
        ASSERT_EQ(static_cast<int>(layout.lines().size()), c.lines);
        // With a width set, the layout reports that width and not its widest line.
        EXPECT_FLOAT_EQ(layout.width(), c.width);
        EXPECT_NEAR(layout.height(), c.lines * japanese_->lineHeight(c.size), 1e-3);
        for (const media::TextLine& line : layout.lines()) {
            EXPECT_LE(line.width, c.width + 1e-3);
            // Closing punctuation may not start a line. In "答え。" two characters fit in 20 points,
            // so a plain break would leave "。" alone on the second line; "え" has to move down with
            // it.
            EXPECT_NE(line.glyphs.front().codepoint, U'。');
            EXPECT_NE(line.glyphs.front().codepoint, U'、');
        }
    }
    // Pins the one-em advance on which the line counts above rest.
    EXPECT_NEAR(japanese_->advance(U'電', 10), 10.0f, 1e-3);
    EXPECT_GT(japanese_->lineHeight(10), 10.0f);
}

TEST_F(BundledFonts, LatinWrapsAtSpacesAndSizesToItsWidestLine) {
    const char* text = "Science study app";
    TextStyle style;
    style.fontSize = 20;
    TextLayout one = TextLayout::lay(*latin_, nullptr, text, style);
    ASSERT_EQ(one.lines().size(), 1u);
    // Measured from the face itself, so the wrap width below holds whatever the font's metrics
    // are.
    float science = TextLayout::lay(*latin_, nullptr, "Science study", style).width();
    EXPECT_GT(one.width(), science);

    // One point of slack keeps rounding from pushing "study" down, and is too little for "app".
    style.width = science + 1;
    TextLayout two = TextLayout::lay(*latin_, nullptr, text, style);
    ASSERT_EQ(two.lines().size(), 2u);
    // The space at the break counts towards neither line: the first is as wide as the text without
    // it, and the second starts at 'a'.
    EXPECT_NEAR(two.lines()[0].width, science, 1e-3);
    EXPECT_EQ(two.lines()[1].glyphs.front().codepoint, U'a');
    EXPECT_NEAR(two.height(), 2 * latin_->lineHeight(20), 1e-3);

    // A width of 0 turns wrapping off, and the layout takes the text's own width: three advances
    // plus the kerning of the two pairs.
    style.width = 0;
    EXPECT_NEAR(TextLayout::lay(*latin_, nullptr, "37%", style).width(),
                latin_->advance('3', 20) + latin_->advance('7', 20) + latin_->advance('%', 20) +
                    latin_->kerning('3', '7', 20) + latin_->kerning('7', '%', 20),
                1e-3);
}

TEST_F(BundledFonts, RasterisesCoverageOnceAtTheShownSize) {
    auto glyph = japanese_->rasterGlyph(U'あ', 48);
    ASSERT_TRUE(glyph);
    EXPECT_GT(glyph->width, 20);
    EXPECT_LT(glyph->width, 50);
    // Raster offsets grow downward from the baseline, so a glyph above it has a negative top.
    EXPECT_LT(glyph->top, 0) << "drawn above the baseline";
    int inked = 0;
    // Counts the pixels that are more than about half covered, so an empty or very faint bitmap
    // fails.
    for (auto v : glyph->coverage)
        inked += v > 128;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(japanese_->rasterGlyph(U'あ', 48), glyph) << "cached";
    // The cache must tell sizes apart: 96 may not return the bitmap made for 48.
    EXPECT_GT(japanese_->rasterGlyph(U'あ', 96)->width, glyph->width);
    // A space still gives a glyph object, only without coverage, so callers must expect an empty
    // bitmap.
    EXPECT_TRUE(latin_->rasterGlyph(U' ', 48)->coverage.empty());
}

// Neither an empty buffer nor 64 bytes of filler may be taken for a font.
TEST(Font, BytesThatAreNoFontGiveNoFont) {
    EXPECT_EQ(media::Font::fromBytes("x", {}), nullptr);
    EXPECT_EQ(media::Font::fromBytes("x", std::vector<unsigned char>(64, 'z')), nullptr);
}
