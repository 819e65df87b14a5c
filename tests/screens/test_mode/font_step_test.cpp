// Font steps chosen by length: the answers by characters, the chapter title by bytes, and the question
// text of the card layer by bytes, with where the layer then puts the question picture.
#include <algorithm>

#include "screens/common/ScreenScale.h"
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

// Checks the font sizes the test screen picks from the length of a text, and the picture placement
// that follows from the question text. Answers are measured in characters, chapter titles and
// question text in bytes, so the tests mix kanji or kana of three bytes each with plain letters to
// tell the two apart. The tables hold lengths on both sides of each limit. The sizes in them are
// unscaled and are multiplied by the screen's scale factor before a label is compared.
struct AnswerLength {
    std::size_t characters;
    float fontSize;
};

class AnswerFontTest : public TestSceneFixture, public ::testing::WithParamInterface<AnswerLength> {};

TEST_P(AnswerFontTest, AnswersGetTheirFontSizeByLengthInCharacters) {
    const AnswerLength a = GetParam();
    // Kanji, so that bytes and characters differ; the answer is put in each position of the record.
    Question q;
    q.answers = {repeat("答", a.characters), "誤り一", "誤り二", "誤り三"};
    std::vector<Question> qs = {q, q};
    // The long answer stands first in question 1 and last in question 2, so the size cannot depend
    // on its place in the record.
    std::swap(qs[1].answers[0], qs[1].answers[3]);
    writeQuestions(qs);
    openTest();
    const float s = scaleFactorTest;
    for (int n = 0; n < 2; ++n) {
        // The second question is laid out one second after the first is answered, and an answer is
        // taken only once the start count is over.
        if (n == 1) {
            runTo(kTimerStart);
            answer(true);
            run("wait 1");
        }
        auto found = findAll([&](engine::Node& node) {
            auto* label = dynamic_cast<engine::Label*>(&node);
            return label && label->text() == repeat("答", a.characters);
        });
        // The other three answers have other texts, so one match also means that nothing of the
        // previous question's long answer is left.
        ASSERT_EQ(found.size(), 1u);
        // Never under the least size an answer is drawn at.
        EXPECT_FLOAT_EQ(static_cast<engine::Label*>(found[0])->fontSize(),
                        std::max(a.fontSize * s, TestScene::leastAnswerFontSize()));
    }
    // n letters are n bytes while n kanji are 3n, yet both get the same size, so characters are
    // what counts. This value is unscaled and has no lower bound applied.
    EXPECT_EQ(TestScene::answerFontSize(repeat("a", a.characters)), a.fontSize);
}

// The limits lie at 10, 20 and 30 characters: 10 gives 24 and 11 gives 20, down to 12 from 31 on.
INSTANTIATE_TEST_SUITE_P(Lengths, AnswerFontTest,
                         ::testing::Values(AnswerLength{10, 24}, AnswerLength{11, 20}, AnswerLength{20, 20},
                                           AnswerLength{21, 16}, AnswerLength{30, 16}, AnswerLength{31, 12}),
                         [](const auto& c) { return std::to_string(c.param.characters) + "chars"; });

TEST(ChapterTitleFont, ThirtyBytesGetTheLargeSizeThirtyOneTheSmall) {
    EXPECT_EQ(TestScene::chapterTitleFontSize(repeat("章", 10)), 72);        // 30 bytes
    EXPECT_EQ(TestScene::chapterTitleFontSize(repeat("章", 10) + "a"), 60);  // 31 bytes
    EXPECT_EQ(TestScene::chapterTitleFontSize(repeat("章", 11)), 60);
}

struct Chapter {
    int subject;
    int chapter;
    std::size_t bytes;
    float fontSize;
};

class ChapterTitleTest : public TestSceneFixture, public ::testing::WithParamInterface<Chapter> {};

TEST_P(ChapterTitleTest, TheCurriculumsTitlesTakeTheirSize) {
    const Chapter c = GetParam();
    Question q;
    q.chapter = c.chapter;
    // The record carries no title. It just gives the chosen chapter a question, in the file of the
    // chosen subject.
    writeQuestions({q}, c.subject);
    openTest(c.chapter, 1, c.subject);
    auto* title = test()->childByTag<engine::Label>(TestScene::kChapterTitleTag);
    // Checks the length first, so that the expected size rests on a known count: 30 bytes gives
    // 72, 33 bytes gives 60.
    EXPECT_EQ(title->text().size(), c.bytes);
    EXPECT_EQ(title->fontName(), "KozGoPro-Bold.otf");
    EXPECT_FLOAT_EQ(title->fontSize(), c.fontSize * scaleFactorTest);
}

// 自然と人間と科学技術 (ten kanji and kana) and 動物の生活と生物の進化 (eleven).
INSTANTIATE_TEST_SUITE_P(Titles, ChapterTitleTest,
                         ::testing::Values(Chapter{2, 4, 30, 72}, Chapter{1, 2, 33, 60}));

struct TextLength {
    std::size_t bytes;
    float anchorY;
    float fontSize;
    float y;  // times s
};

class QuestionTextTest : public TestSceneFixture, public ::testing::WithParamInterface<TextLength> {};

TEST_P(QuestionTextTest, TextLengthInBytesPicksAnchorFontAndHeight) {
    const TextLength t = GetParam();
    writeQuestions(section(1));
    openTest();
    QuestionScrollLayer* layer = test()->questionLayer();
    const float s = scaleFactorQuestionTest;
    // The layer has its own scale factor, and at this frame size the two must agree.
    EXPECT_FLOAT_EQ(s, scaleFactorTest);
    layer->setQuestion(std::string(t.bytes, 'a'), QuestionScrollLayer::kText);
    const engine::Label* label = layer->questionLabel();
    EXPECT_FLOAT_EQ(label->anchorPoint().y, t.anchorY);
    EXPECT_FLOAT_EQ(label->fontSize(), t.fontSize * s);
    EXPECT_FLOAT_EQ(label->position().y, t.y * s);
}

// The anchor changes after 94, 220 and 330 bytes. The font size and the height stay at 32 and 355
// until the last limit, then both drop.
INSTANTIATE_TEST_SUITE_P(Bytes, QuestionTextTest,
                         ::testing::Values(TextLength{0, 0.46f, 32, 355}, TextLength{94, 0.46f, 32, 355},
                                           TextLength{95, 0.44f, 32, 355}, TextLength{220, 0.44f, 32, 355},
                                           TextLength{221, 0.41f, 32, 355}, TextLength{330, 0.41f, 32, 355},
                                           TextLength{331, 0.38f, 28, 305}),
                         [](const auto& c) { return std::to_string(c.param.bytes) + "bytes"; });

TEST_F(QuestionTextTest, KanaCountThreeBytesEach) {
    writeQuestions(section(1));
    openTest();
    QuestionScrollLayer* layer = test()->questionLayer();
    // 31 kana are 93 bytes, within the first step, and 32 are 96, past its end at 94. Counted as
    // characters, both would stay in the first step.
    layer->setQuestion(repeat("あ", 31), QuestionScrollLayer::kText);  // 93 bytes
    EXPECT_FLOAT_EQ(layer->questionLabel()->anchorPoint().y, 0.46f);
    layer->setQuestion(repeat("あ", 32), QuestionScrollLayer::kText);  // 96 bytes
    EXPECT_FLOAT_EQ(layer->questionLabel()->anchorPoint().y, 0.44f);
}

struct Frame {
    float width, height;
    bool moved;
    double factor;  // of the placement that remains
};

class PicturePlaceTest : public TestSceneFixture, public ::testing::WithParamInterface<Frame> {};

TEST_P(PicturePlaceTest, TheVisiblePictureGoesUnderTheText) {
    const Frame f = GetParam();
    writeQuestions(section(1));
    openTest(1, 1, 1, f.width, f.height);
    QuestionScrollLayer* layer = test()->questionLayer();
    engine::Sprite* picture = layer->questionPicture();
    // The picture has to be visible before the text is set, because setQuestion moves a visible
    // picture only.
    layer->appearQuestionPic(1);
    // A marker position: a y of 1 after setQuestion means that the picture was not moved.
    picture->setPosition(1, 1);
    layer->setQuestion(std::string(300, 'a'), QuestionScrollLayer::kText);
    if (!f.moved) {
        EXPECT_EQ(picture->position().y, 1.0f);
        return;
    }
    const double s = scaleFactorQuestionTest;
    const double labelY = layer->questionLabel()->position().y;
    // From the label's position, go down a quarter of the label's height and a quarter of the
    // picture's, each times the scale and the factor. With a label at 355, heights of 100 and 80,
    // scale 1 and factor 1.8, that is 355 - 45 - 36 = 274.
    const double expected = labelY - f.factor * (layer->questionLabel()->contentSize().height / 4 * s) -
                            f.factor * (picture->contentSize().height / 4 * s);
    EXPECT_NEAR(picture->position().y, expected, 1e-3);
    // Hidden, it stays where it is.
    layer->appearQuestionPic(0);
    picture->setPosition(1, 1);
    // A short text would give another place, so an unchanged y shows that the hidden picture was
    // skipped.
    layer->setQuestion("b", QuestionScrollLayer::kText);
    EXPECT_EQ(picture->position().y, 1.0f);
}

// A phone 180 points wide, a tall phone under 180, and a landscape frame that shows the whole design width.
INSTANTIATE_TEST_SUITE_P(Frames, PicturePlaceTest,
                         ::testing::Values(Frame{1080, 1920, true, 1.8}, Frame{1170, 2532, true, 2.0},
                                           Frame{1920, 1080, false, 0}));

TEST_F(PicturePlaceTest, OtherKindsLeaveTheLayerAsItWas) {
    writeQuestions(section(1));
    openTest();
    QuestionScrollLayer* layer = test()->questionLayer();
    const std::string text = layer->questionLabel()->text();
    const engine::Vec2 at = layer->questionPicture()->position();
    // Kind 3 is not kText, so the call must change neither the text nor the picture, even though a
    // picture name is passed.
    layer->setQuestion("question_1_1.png", 3);
    EXPECT_EQ(layer->questionLabel()->text(), text);
    EXPECT_EQ(layer->questionPicture()->position().y, at.y);
    EXPECT_EQ(layer->questionPicture()->imageName(), "question_1_6.png");
}

TEST_F(PicturePlaceTest, AMissingPictureIsHiddenRatherThanLeftFromTheLastQuestion) {
    std::vector<Question> qs = section(2);
    qs[0].picture = 6;
    qs[1].picture = 99;
    writeQuestions(qs);
    openTest();
    // Shows that picture 6 was really on screen, otherwise the hidden state at the end would prove
    // nothing.
    EXPECT_TRUE(test()->questionLayer()->questionPicture()->isVisible());
    runTo(kTimerStart);
    answer(true);
    run("wait 1");
    // Question 2 is laid out by now and picture 99 does not exist. Left visible, the sprite would
    // show question 1's picture beside question 2's text.
    EXPECT_FALSE(test()->questionLayer()->questionPicture()->isVisible());
}

}  // namespace
