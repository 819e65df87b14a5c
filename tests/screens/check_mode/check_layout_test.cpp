// The card's layout steps on fixture question files: commentary, question and answer lengths at the
// boundaries of their font sizes and offsets, the visible widths at which anchors and offsets change, and
// the longest texts inside the visible area on the three frames the screen is judged at; and question
// numbers without a record, which are shown but neither counted nor marked.
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/media/Utf8.h"
#include "screens/common/ScreenKit.h"
#include "tests/screens/check_mode/CheckHarness.h"

namespace {

// `times` counts copies, not bytes: "解" repeated 99 times is 99 characters but 297 bytes in UTF-8,
// so a length limit counted in bytes is reached three times sooner than one counted in characters.
std::string repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// A record of chapter 1, section 1 with the given texts.
std::string record(int n, const std::string& question, const std::vector<std::string>& answers,
                   const std::string& commentary, int questionPicture = 0) {
    // The fields are joined by bare commas, so a comma inside a text would shift every field after
    // it. `answers` must hold at least four entries, as the indexing is unchecked. `n` serves both
    // as the key and as the last field.
    return "q" + std::to_string(n) + "=\"1,1," + std::to_string(questionPicture) + "," + question + "," +
           answers[0] + "," + answers[1] + "," + answers[2] + "," + answers[3] + "," + commentary + ",0,10," +
           std::to_string(n) + "\";\n";
}

// The first entry stands in the field of the correct answer. The card shuffles the four over its
// slots, so a test can't expect "正" in slot 0.
const std::vector<std::string> kShortAnswers{"正", "誤一", "誤二", "誤三"};

class CheckLayoutTest : public CheckHarness {
protected:
    // The offset of the commentary label below its heading, as laid out for the current card.
    static float commentOffset() {
        // Takes both positions as vertical centres and scales the content sizes by sf. The result
        // is 0 when the label's top edge touches the heading's bottom edge, and negative when
        // there is a gap: -20 * sf means the commentary starts 20 scaled units below the heading.
        const float sf = scaleFactorDetail;
        auto* label = check()->commentLabel();
        auto* heading = check()->commentTitle();
        return label->position().y - (heading->position().y - heading->contentSize().height * sf / 2 -
                                      label->contentSize().height * sf / 2);
    }
    // Needed because the answer order is drawn anew for the cards: a text's slot is unknown until
    // it is searched for. Returns nullptr if no slot shows the text, and the lowest slot if
    // several do.
    engine::Label* answerWithText(const std::string& text) {
        for (int slot = 0; slot < 4; ++slot)
            if (answer(slot)->text() == text)
                return answer(slot);
        return nullptr;
    }
};

struct CommentCase {
    int chars;
    float size;    // times sf
    float offset;  // times sf, before the width's extra
    bool extra;
};

TEST_F(CheckLayoutTest, CommentaryLengthsStepTheirSizeAndOffset) {
    // The rows stand in pairs on both sides of a step: 99/100 characters for the size 24 to 20,
    // 130/131 for the offset -20 to -10 plus the width's extra, and 202/203 for the size 20 to 18.
    const CommentCase cases[] = {{99, 24, -20, false}, {100, 20, -20, false}, {130, 20, -20, false},
                                 {131, 20, -10, true}, {202, 20, -10, true},  {203, 18, -10, true}};
    std::string file;
    int n = 1;
    // Numbering the records in the order of the cases makes the cards come up in that order, so
    // the second loop can walk the same array beside the run.
    for (const auto& c : cases)
        file += record(n++, "問", kShortAnswers, repeat("解", c.chars));
    useQuestionFile(1, file);
    open(1, 0);
    const float sf = scaleFactorDetail;
    // The extra is cut to whole units after scaling, so comparing with 18 * sf itself would fail
    // for fractional products: an sf of 1.25 gives 22.5, and 22 is used.
    const float extra = static_cast<float>(static_cast<int>(18 * sf));  // a visible width of 180
    for (const auto& c : cases) {
        settle();
        forget();
        EXPECT_FLOAT_EQ(check()->commentLabel()->fontSize(), c.size * sf) << c.chars;
        EXPECT_NEAR(commentOffset(), c.offset * sf + (c.extra ? extra : 0), 1e-3) << c.chars;
        run("wait 1");
        next();
    }
}

TEST_F(CheckLayoutTest, LongQuestionsStartLowerAndAnswerLengthsStepTheirSize) {
    // 110 characters of three bytes make 330 bytes, the last length with the smaller drop. The
    // second record's extra "a" makes 331 and gets the larger one.
    const std::string q330 = repeat("あ", 110);
    useQuestionFile(
        1, record(1, q330, kShortAnswers, "") + record(2, q330 + "a", kShortAnswers, "") +
               record(3, "問", {repeat("ア", 10), repeat("イ", 11), repeat("ウ", 20), repeat("エ", 21)}, "") +
               record(4, "問", {repeat("オ", 30), repeat("カ", 31), "キ", "ク"}, ""));
    open(1, 0);
    const float sf = scaleFactorDetail;
    settle();
    // The question starts at 570 * sf less a drop set by its length: 470 * sf for this card, 420 *
    // sf for the next.
    EXPECT_FLOAT_EQ(card()->questionLabel()->position().y, 570 * sf - 100 * sf);
    // Remembering a card goes straight on to the next one; only a forgotten card waits for the
    // next button.
    remember();
    settle();
    EXPECT_FLOAT_EQ(card()->questionLabel()->position().y, 570 * sf - 150 * sf);
    remember();
    settle();
    // One card covers three size steps at once: up to 10 characters give 32, 11 to 20 give 28, and
    // 21 gives 24. The last card adds the step between 30 and 31.
    const std::pair<std::string, float> sizes[] = {
        {repeat("ア", 10), 32}, {repeat("イ", 11), 28}, {repeat("ウ", 20), 28}, {repeat("エ", 21), 24}};
    for (const auto& [text, size] : sizes) {
        // Must stop the test on failure, because the next line dereferences the result of the same
        // search.
        ASSERT_NE(answerWithText(text), nullptr);
        EXPECT_FLOAT_EQ(answerWithText(text)->fontSize(), size * sf) << media::Utf8::length(text);
    }
    remember();
    settle();
    EXPECT_FLOAT_EQ(answerWithText(repeat("オ", 30))->fontSize(), 24 * sf);
    EXPECT_FLOAT_EQ(answerWithText(repeat("カ", 31))->fontSize(), 20 * sf);
}

TEST_F(CheckLayoutTest, SectionTitlesOfMoreThanThirtyThreeBytesGetTheSmallerSize) {
    // With one-byte characters the string length is the byte count, which puts the limit exactly
    // between 33 and 34. Japanese titles reach it after 11 characters.
    EXPECT_EQ(DetailScene::titleFontSize(std::string(33, 'x')), 10);
    EXPECT_EQ(DetailScene::titleFontSize(std::string(34, 'x')), 9);
    open(1, 3);  // "植物のなかま分け", 24 bytes
    EXPECT_EQ(header(DetailScene::kSectionTitleTag), "植物のなかま分け");
    EXPECT_FLOAT_EQ(check()->childByTag<engine::Label>(DetailScene::kSectionTitleTag)->fontSize(), 10);
    EXPECT_EQ(header(DetailScene::kSectionNumberTag), "生物 1-4");
}

struct WidthCase {
    float frameWidth;  // pixels of a 1920-pixel-high frame: the visible width is a sixth of it
    float pictureFactor;
    float answerGap;
    float commentExtra;  // times sf, rounded toward zero
};

class Widths : public CheckLayoutTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(Widths, ChangeThePictureFactorTheAnswerGapAndTheCommentaryOffset) {
    // The first record has a question picture, for the picture factor and the answer gap, and 131
    // characters of commentary, the shortest length at which the width's extra is added.
    useQuestionFile(1, record(1, "図の問題", kShortAnswers, repeat("解", 131), 1) +
                           record(2, "問", kShortAnswers, "", 0));
    open(1, 0, 0, GetParam().frameWidth, 1920);
    // All expected values of the row depend on this width, so the test stops here if the frame
    // gives another one.
    ASSERT_FLOAT_EQ(kit::visibleArea().size.width, GetParam().frameWidth / 6);
    const float sf = scaleFactorDetail;
    settle();
    auto* label = card()->questionLabel();
    auto* picture = card()->childByTag<engine::Sprite>(DetailScrollLayer::kPictureTag);
    ASSERT_TRUE(picture->isVisible());
    // With 0.5 the two terms below are half heights, so the picture's top meets the question's
    // bottom. With 0.45 they move closer: scaled heights of 100 and 200 put the centres 135 apart
    // instead of 150.
    const float f = GetParam().pictureFactor;
    EXPECT_NEAR(
        picture->position().y,
        label->position().y - label->contentSize().height * sf * f - picture->contentSize().height * sf * f,
        1e-3);
    auto* icon = card()->childByTag<engine::Sprite>(DetailScrollLayer::kIconTag);
    // The first icon hangs from the picture by a quarter of its unscaled height plus the gap,
    // neither multiplied by sf: a height of 200 and a gap of 10 put it 60 lower.
    EXPECT_NEAR(icon->position().y,
                picture->position().y - picture->contentSize().height / 4 - GetParam().answerGap, 1e-3);
    forget();
    const float extra = static_cast<float>(static_cast<int>(GetParam().commentExtra * sf));
    EXPECT_NEAR(commentOffset(), -10 * sf + extra, 1e-3);
}

// The widths lie on both sides of two limits: 1074/6 = 179 and 1080/6 = 180 change the factor and
// the extra, 1194/6 = 199 and 1200/6 = 200 change the gap and the extra.
INSTANTIATE_TEST_SUITE_P(Table, Widths,
                         testing::Values(WidthCase{1074, 0.5f, 10, 0}, WidthCase{1080, 0.45f, 10, 18},
                                         WidthCase{1194, 0.45f, 10, 18}, WidthCase{1200, 0.45f, 20, 20}));

TEST_F(CheckLayoutTest, ACommentaryPictureMovesTheAnswersBelowItAndTheNextCardRestoresThem) {
    // The first record is written out because record() fixes the field after the commentary at 0,
    // and here it must be 1 to give the commentary a picture.
    useQuestionFile(1,
                    "q1=\"1,1,0,問,正,誤一,誤二,誤三,解説,1,10,1\";\n" + record(2, "問", kShortAnswers, ""));
    open(1, 0);
    settle();
    // Question and commentary pictures share this one sprite, so it exists but stays hidden until
    // the card is forgotten.
    auto* picture = card()->childByTag<engine::Sprite>(DetailScrollLayer::kPictureTag);
    EXPECT_FALSE(picture->isVisible());
    const float before = card()->childByTag<engine::Sprite>(DetailScrollLayer::kIconTag)->position().y;
    forget();
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->imageName(), "comment_1_1.png");
    // The gap under a commentary picture is 20, although a question picture at this same width of
    // 180 leaves only 10.
    const float below = picture->position().y - picture->contentSize().height / 4 - 20;
    EXPECT_NEAR(card()->childByTag<engine::Sprite>(DetailScrollLayer::kIconTag)->position().y, below, 1e-3);
    EXPECT_LT(below, before);
    run("wait 1");
    next();
    settle();
    EXPECT_FALSE(picture->isVisible());
    // Forgetting recolours the correct answer, and the labels and icons are reused for the next
    // card, so every slot is checked. Icon images count from 1, slots from 0.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(answer(slot)->textColor(), DetailScrollLayer::kAnswerColor);
        EXPECT_EQ(card()->childByTag<engine::Sprite>(DetailScrollLayer::kIconTag + slot)->imageName(),
                  "icon_" + std::to_string(slot + 1) + ".png");
    }
}

struct FrameCase {
    float width, height;
};

class LongTexts : public CheckLayoutTest, public testing::WithParamInterface<FrameCase> {};

// The longest question and commentary of the shipped files and answers of 21 characters stay inside the
// visible width, never wider than their boxes, and answers never overlap.
TEST_P(LongTexts, StayInsideTheVisibleWidth) {
    const std::string question = repeat("長い問題文の例です。", 8) + "かな";   // 82 characters, 246 bytes
    const std::string commentary = repeat("解説の文章はここに入ります。", 6);  // 84 characters
    const std::string a21 = repeat("答", 21);
    useQuestionFile(1, record(1, question, {a21, a21 + "", repeat("誤", 21), repeat("違", 21)}, commentary));
    open(1, 0, 0, GetParam().width, GetParam().height);
    settle();
    forget();
    run("wait 1");
    // `o` is the origin of the visible area and `v` its size; the right edge is their sum, as the
    // origin need not be 0.
    const auto [o, v] = kit::visibleArea();
    std::vector<engine::Label*> labels{card()->questionLabel(), check()->commentLabel()};
    for (int slot = 0; slot < 4; ++slot)
        labels.push_back(answer(slot));
    for (auto* label : labels) {
        const engine::Rect box = label->worldBoundingBox();
        EXPECT_GE(box.origin.x, o.x - 0.01f) << label->text();
        EXPECT_LE(box.origin.x + box.size.width, o.x + v.width + 0.01f) << label->text();
        for (const auto& line : label->layout().lines())
            EXPECT_LE(line.width, label->dimensions().width + 0.01f);
    }
    // Slots run downward while y grows upward, so the top edge of each answer may not lie above
    // the bottom edge of the one before it.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_LE(answer(slot)->worldBoundingBox().origin.y + answer(slot)->worldBoundingBox().size.height,
                  answer(slot - 1)->worldBoundingBox().origin.y + 0.01f);
    // The commentary stands above the banner strip (the lower half of the 50-point backdrop).
    EXPECT_GE(check()->commentLabel()->worldBoundingBox().origin.y, o.y + 25);
}

TEST_P(LongTexts, AShortCardShowsItsQuestionAndAllFourAnswersInTheWindow) {
    // Twenty characters is the longest answer that still gets size 28, which makes these the
    // widest texts at that size.
    const std::string a20 = repeat("答", 20);
    useQuestionFile(
        1, record(1, repeat("問", 30), {a20, repeat("誤", 20), repeat("違", 20), repeat("否", 20)}, ""));
    open(1, 0, 0, GetParam().width, GetParam().height);
    settle();
    auto* view = check()->getChildByTag(DetailScene::kScrollTag);
    const engine::Rect window = view->worldBoundingBox();
    std::vector<engine::Label*> labels{card()->questionLabel()};
    for (int slot = 0; slot < 4; ++slot)
        labels.push_back(answer(slot));
    // Boxes are compared with the scroll view's own frame, not the screen, so passing means that
    // nothing has to be scrolled to be read.
    for (auto* label : labels) {
        const engine::Rect box = label->worldBoundingBox();
        EXPECT_GE(box.origin.y, window.origin.y) << label->text();
        EXPECT_LE(box.origin.y + box.size.height, window.origin.y + window.size.height) << label->text();
    }
}

// The width-to-height ratios are about 0.56, 0.46 and 0.75: a common phone, a narrow phone and a
// tablet shape.
INSTANTIATE_TEST_SUITE_P(Frames, LongTexts,
                         testing::Values(FrameCase{1080, 1920}, FrameCase{1170, 2532},
                                         FrameCase{1536, 2048}));

}  // namespace

namespace {

class MissingRecords : public CheckHarness {};

TEST_F(MissingRecords, AGapInASectionIsShownButNeitherCountedNorMarked) {
    // q2 is missing: the records are counted, so section 1-1 ends where its second record (q3) would stand.
    useQuestionFile(1,
                    "q1=\"1,1,0,一,正,誤,誤,誤,,0,10,1\";\nq3=\"1,1,0,三,正,誤,誤,誤,,0,10,3\";\n"
                    "q4=\"1,2,0,四,正,誤,誤,誤,,0,10,4\";\n");
    open(1, 0);
    settle();
    // The first card is forgotten so that its count is written but its mark stays false, which the
    // checks below tell apart from the gap.
    forget();
    run("wait 1");
    next();
    settle();
    remember();  // the gap: the first card's texts are still shown
    run("wait 1");
    EXPECT_FALSE(SaveData::loadBool(keys::check(1, 1)));
    // Looks through the written keys instead of loading values, since a stored false or 0 would
    // load like an absent key. Number 0 belongs to no question, so a gap must not write under it
    // either.
    for (const auto& [key, value] : records()) {
        EXPECT_NE(key, keys::check(1, 0));
        EXPECT_NE(key, keys::checkCount(1, 0));
        EXPECT_NE(key, keys::check(1, 2));
    }
    EXPECT_EQ(storedInt(keys::checkCount(1, 1)), 1);
}

TEST_F(MissingRecords, AMissingQuestionFileGivesAScreenThatWritesNoMarks) {
    useQuestionFile(1, "");
    ASSERT_NE(open(1, 0), nullptr);
    settle();
    remember();
    run("wait 1");
    // rfind with position 0 can match only at the start of the key, so this is a prefix test.
    for (const auto& [key, value] : records())
        EXPECT_EQ(key.rfind("check1_", 0), std::string::npos) << key;
}

}  // namespace
