// Line breaking and alignment, on a font of fixed advances so that every break is known exactly:
// Japanese breaks between characters but never before closing or after opening punctuation, Latin at
// spaces, a word longer than the line overflows uncut, explicit newlines always break; with the shipped
// phrase model Japanese breaks at the last phrase boundary of the line (the broken lines of before,
// 入ってい / る, 動 / かす and a lone る。, among the cases, beside what the rules alone give).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/PhraseModel.h"
#include "platform/media/TextLayout.h"
#include "platform/media/Utf8.h"

using media::TextLayout;
using media::TextStyle;

namespace {

// Wide characters advance 10 points, others 5; lines are 12 apart with the baseline 9 below the top.
class FixedFont : public media::GlyphSource {
public:
    // The snowman is the one character this font lacks, which lets a test force a lookup in the
    // fallback font.
    bool hasGlyph(char32_t cp) const override { return cp != U'☃'; }
    // Kana, kanji and full-width punctuation such as 、 and （ all lie above 0x2E80, so three of
    // them fill a width of 30. The font size is ignored, so the expected widths hold for any
    // style.
    float advance(char32_t cp, float) const override { return cp >= 0x2E80 ? 10.0f : 5.0f; }
    float kerning(char32_t, char32_t, float) const override { return 0.0f; }
    float ascent(float) const override { return 9.0f; }
    float lineHeight(float) const override { return 12.0f; }
    void describeGlyph(char32_t, float, media::PlacedGlyph&) const override {}
};

// Rebuilds each line from its placed glyphs, so the result shows what the layout kept: the space
// at a wrap stays at the end of its line ("hello world "), while a newline leaves no glyph and a
// blank line comes back as "".
std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const media::TextLine& line : layout.lines()) {
        std::u32string text;
        for (const media::PlacedGlyph& g : line.glyphs)
            text.push_back(g.codepoint);
        out.push_back(media::Utf8::encode(text));
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
    // The expected layout.width(): the box width when one is set, even if a word sticks out of it
    // (20 for the 50-point "abcdefghij"), otherwise the widest line without its trailing spaces
    // (10 for "ab   ").
    float contentWidth;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

}  // namespace

TEST_P(TextWrap, BreaksWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    FixedFont font;
    TextStyle style;
    style.width = c.width;
    TextLayout layout = TextLayout::lay(font, nullptr, c.text, style);
    EXPECT_EQ(lineTexts(layout), c.lines);
    EXPECT_FLOAT_EQ(layout.width(), c.contentWidth);
    // Height follows the line count: "ab\n\ncd" is 36 because the blank line counts, and empty
    // text has no lines and so height 0.
    EXPECT_FLOAT_EQ(layout.height(), 12.0f * static_cast<float>(c.lines.size()));
}

// In "あいう。えお" at width 30 three characters fit, but 。 would then start the next line, so the break
// moves back one and う goes down with it. In "電流は500mAです" at 40, 電流は takes 30 and 500mA needs 25
// more, so the whole run moves down; with で it makes 35, and す would reach 45.
INSTANTIATE_TEST_SUITE_P(
    Table, TextWrap,
    ::testing::Values(
        WrapCase{"japaneseBetweenAnyCharacters", "あいうえお", 30, {"あいう", "えお"}, 30},
        WrapCase{"fitsExactly", "あいう", 30, {"あいう"}, 30},
        WrapCase{"noLineStartsWithAFullStop", "あいう。えお", 30, {"あい", "う。え", "お"}, 30},
        WrapCase{"noLineStartsWithACommaOrCloser", "あいう、「え」", 30, {"あい", "う、", "「え」"}, 30},
        WrapCase{"noLineEndsWithAnOpener", "あい「うえ」", 30, {"あい", "「う", "え」"}, 30},
        WrapCase{"smallKanaStayWithTheirSyllable", "きゃきゃ", 30, {"きゃ", "きゃ"}, 30},
        WrapCase{"latinAtSpaces", "hello world foo", 60, {"hello world ", "foo"}, 60},
        WrapCase{"aLongWordOverflowsUncut", "abcdefghij kl", 20, {"abcdefghij ", "kl"}, 20},
        WrapCase{"digitsInANarrowBox", "12", 5, {"12"}, 5},
        WrapCase{"latinRunInsideJapaneseStaysWhole", "電流は500mAです", 40, {"電流は", "500mAで", "す"}, 40},
        WrapCase{"newlinesAlwaysBreak", "ab\n\ncd", 0, {"ab", "", "cd"}, 10},
        WrapCase{"noWidthMeansOneLine", "あいうえお abc", 0, {"あいうえお abc"}, 70},
        WrapCase{"trailingSpacesDoNotCount", "ab   ", 0, {"ab   "}, 10},
        WrapCase{"emptyText", "", 50, {}, 50}),
    [](const auto& param) { return std::string(param.param.name); });

namespace {

// One text at one width, laid out twice: the two lists differ only where the phrase model moves a
// break.
struct BreakCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> withModel;
    std::vector<std::string> rulesOnly;
};

class PhraseBreaks : public ::testing::TestWithParam<BreakCase> {
protected:
    // Runs once before the first case, so the model is parsed a single time. A missing file reads
    // as empty text, which the parser refuses, leaving model_ null for the assertion in the test
    // body to catch.
    static void SetUpTestSuite() {
        std::ifstream in(std::filesystem::path(LUMORA_ASSETS_DIR) / std::string(media::PhraseModel::kAsset));
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        model_ = media::PhraseModel::parse(bytes.str(), error);
    }
    static void TearDownTestSuite() { model_.reset(); }
    // Shared by all cases and read-only; the layout gets a plain pointer to it, so ownership stays
    // here until the suite is torn down.
    static inline std::shared_ptr<const media::PhraseModel> model_;
};

}  // namespace

TEST_P(PhraseBreaks, BreakAtPhrasesUnderThePunctuationRules) {
    ASSERT_TRUE(model_) << "the build's assets have no readable " << media::PhraseModel::kAsset;
    const BreakCase& c = GetParam();
    FixedFont font;
    media::TextStyle style;
    style.width = c.width;
    EXPECT_EQ(lineTexts(media::TextLayout::lay(font, nullptr, c.text, style, model_.get())), c.withModel);
    // Without the model argument only the punctuation rules apply, which shows that a differing
    // break comes from the model.
    EXPECT_EQ(lineTexts(media::TextLayout::lay(font, nullptr, c.text, style)), c.rulesOnly);
}

// "花粉が入っている。" is 90 wide in a box of 70. The rules alone fill seven characters and leave "る。"; the
// model goes back to the last phrase end that fits, after 花粉が, and the remaining 60 fit on the
// second line. In the Latin case "expands when" is exactly 60, and its trailing space may hang
// past the edge.
INSTANTIATE_TEST_SUITE_P(
    Table, PhraseBreaks,
    ::testing::Values(
        BreakCase{"noLoneSyllableAndFullStopOnALine",
                  "花粉が入っている。",
                  70,
                  {"花粉が", "入っている。"},
                  {"花粉が入ってい", "る。"}},
        BreakCase{
            "aVerbStaysWhole", "花を前後に動かす", 60, {"花を前後に", "動かす"}, {"花を前後に動", "かす"}},
        BreakCase{"theLastPhraseThatFits",
                  "おしべの先端にある、花粉が入っている小さな袋",
                  100,
                  {"おしべの先端にある、", "花粉が入っている", "小さな袋"},
                  {"おしべの先端にある、", "花粉が入っている小さ", "な袋"}},
        // A phrase longer than the line breaks between characters, by the rules still.
        BreakCase{
            "aLongPhraseBreaksByCharacter", "持ったまま、", 30, {"持った", "まま、"}, {"持った", "まま、"}},
        BreakCase{"aPhraseThatDoesNotFitMovesWhole",
                  "ルーペを目に近づけ、花を",
                  50,
                  {"ルーペを", "目に", "近づけ、", "花を"},
                  {"ルーペを目", "に近づけ、", "花を"}},
        BreakCase{"noLineEndsWithAnOpener",
                  "体に節（つなぎ目）がある",
                  40,
                  {"体に節", "（つなぎ", "目）が", "ある"},
                  {"体に節", "（つなぎ", "目）があ", "る"}},
        BreakCase{"latinWrapsAtSpacesAsBefore",
                  "Water expands when heated.",
                  60,
                  {"Water ", "expands when ", "heated."},
                  {"Water ", "expands when ", "heated."}}),
    [](const auto& param) { return std::string(param.param.name); });

// The text is 10 by 12 in a box of 40 by 100, so 30 points are spare across: x is 0, 15 or 30.
// Baselines are measured upwards from the bottom of the box: a line's top lies at 100, 56 or 12,
// and the baseline 9 below it, at 91, 47 or 3.
TEST(TextLayout, AlignsEachLineInTheBox) {
    FixedFont font;
    TextStyle style;
    style.width = 40;
    style.height = 100;
    struct Case {
        media::HAlign h;
        media::VAlign v;
        float x;
        float baseline;
    };
    for (Case c : {Case{media::HAlign::Left, media::VAlign::Top, 0, 91},
                   Case{media::HAlign::Center, media::VAlign::Center, 15, (100 + 12) / 2.0f - 9},
                   Case{media::HAlign::Right, media::VAlign::Bottom, 30, 3}}) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        TextLayout layout = TextLayout::lay(font, nullptr, "ab", style);
        // With both sides set the layout reports the box, not the smaller text inside it.
        EXPECT_FLOAT_EQ(layout.width(), 40);
        EXPECT_FLOAT_EQ(layout.height(), 100);
        ASSERT_EQ(layout.lines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines()[0].glyphs[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.lines()[0].glyphs[1].x, c.x + 5);
        EXPECT_FLOAT_EQ(layout.lines()[0].glyphs[0].y, c.baseline);
    }
}

TEST(TextLayout, MissingGlyphsComeFromTheFallback) {
    FixedFont primary;
    struct Snowman : FixedFont {
        bool hasGlyph(char32_t cp) const override { return cp == U'☃'; }
        // An advance of 7 tells the fonts apart: "a" gives 5 and the fallback 7, making 12,
        // whereas the primary's own advance for the snowman would make 10.
        float advance(char32_t, float) const override { return 7.0f; }
    } fallback;
    TextLayout layout = TextLayout::lay(primary, &fallback, "a☃", {});
    EXPECT_FLOAT_EQ(layout.width(), 12.0f);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // A three-byte character cut after two bytes gives one replacement for each byte, not one for
    // the whole fragment.
    EXPECT_EQ(media::Utf8::decode("a\xE3\x81"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(media::Utf8::decode("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong";
    EXPECT_EQ(media::Utf8::decode("\xED\xA0\x80").front(), 0xFFFDu) << "surrogate";
    // Counts characters, not bytes: the two kanji take three bytes each, so the text is 10 bytes
    // long.
    EXPECT_EQ(media::Utf8::length("生物 1-2"), 6u);
    EXPECT_EQ(media::Utf8::encode(media::Utf8::decode("電気😀")), "電気😀");
}

// Where a byte limit cuts a text: never inside a character, whole when it fits.
struct PrefixCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    // The number of bytes to keep, not of characters.
    std::size_t expected;
};

class Utf8WholePrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(Utf8WholePrefix, EndsBetweenCharacters) {
    EXPECT_EQ(media::Utf8::wholePrefix(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// 生 and 物 take three bytes each, so a limit of 4 falls inside 物 and the cut goes back to 3, while
// a limit of 2 leaves nothing. The emoji takes four bytes after "a": 5 keeps it, 4 drops back to
// 1. A stray continuation byte stands as a character of its own, so a cut between two of them is
// allowed.
INSTANTIATE_TEST_SUITE_P(Table, Utf8WholePrefix,
                         ::testing::Values(PrefixCase{"fitsWhole", "生物", 6, 6},
                                           PrefixCase{"asciiCutAtLimit", "abcdef", 4, 4},
                                           PrefixCase{"limitInsideSecondCharacter", "生物", 4, 3},
                                           PrefixCase{"limitInsideFirstCharacter", "生物", 2, 0},
                                           PrefixCase{"fourByteCharacterKeptWhole", "a😀b", 5, 5},
                                           PrefixCase{"fourByteCharacterNotHalved", "a😀b", 4, 1},
                                           PrefixCase{"malformedByteCountsAlone", "a\x80\x80z", 2, 2}),
                         [](const auto& p) { return std::string(p.param.name); });
