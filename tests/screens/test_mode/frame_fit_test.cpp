// The test screen on every frame a learner holds: the header's texts inside their plate and badge and clear
// of each other, the timer's seconds clear of the bar, the answers from their number to their border at
// no less than 12 browser points in at most three lines, the buttons reachable (inside the visible area,
// above the banner backdrop, big enough for a finger, clear of each other) and the result screen inside
// the frame.
#include <string>

#include "platform/engine/MenuItem.h"
#include "tests/screens/common/StudyFrames.h"
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

using namespace studyfit;

class TestFrameFit : public TestSceneFixture, public ::testing::WithParamInterface<StudyFrame> {
protected:
    static engine::Rect box(int tag) { return test()->getChildByTag(tag)->worldBoundingBox(); }
    static engine::Rect boxOf(const std::string& image) {
        engine::Node* node = spriteOf(image);
        EXPECT_NE(node, nullptr) << image;
        return node ? node->worldBoundingBox() : engine::Rect();
    }
    static engine::Rect button(int slot) {
        auto found = all([&](engine::Node& n) {
            return dynamic_cast<engine::MenuItem*>(&n) != nullptr &&
                   n.tag() == TestScene::kAnswerButtonTag + slot;
        });
        EXPECT_EQ(found.size(), 1u) << slot;
        return found.empty() ? engine::Rect() : found.front()->worldBoundingBox();
    }
};

// Twelve questions, the first with answers as long as the question files hold (19 to 21 characters).
std::vector<Question> longest() {
    std::vector<Question> qs(12);
    qs[0].answers = {"植物の体のつくりとはたらきを調べるため", "葉の表側と裏側の気孔の数を比べるため",
                     "根から吸収された水が通る管を何というか", "光合成でできたデンプンが運ばれる管"};
    return qs;
}

TEST_P(TestFrameFit, TheHeaderKeepsItsTextsInsideTheirPlatesAndTheSecondsBesideTheBar) {
    writeQuestions(longest(), 1);
    openTest(2, 1, 1, GetParam().width, GetParam().height);  // biology chapter 2: the longest title
    runTo(kTimerStart);
    const engine::Rect plate = boxOf("category_s.png");
    const engine::Rect badge = boxOf("test.png");
    EXPECT_TRUE(inside(plate, visible()));
    EXPECT_TRUE(inside(badge, visible()));
    EXPECT_FALSE(overlap(plate, badge));
    // The chapter number on the plate's disc at its left end, the title on the plate.
    const engine::Rect number = box(TestScene::kChapterNumberTag);
    EXPECT_TRUE(inside(number, plate));
    EXPECT_LE(number.maxX(), plate.minX() + plate.size.height * 1.2f);
    EXPECT_TRUE(inside(box(TestScene::kChapterTitleTag), plate));
    EXPECT_FALSE(overlap(number, box(TestScene::kChapterTitleTag)));
    // The attempt count and the position on the badge, apart.
    const engine::Rect attempts = box(TestScene::kAttemptCountTag);
    const engine::Rect position = box(TestScene::kPositionTag);
    EXPECT_TRUE(inside(attempts, badge));
    EXPECT_TRUE(inside(position, badge));
    EXPECT_FALSE(overlap(attempts, position));
    EXPECT_TRUE(inside(box(TestScene::kSectionTitleTag), visible()));
    // The seconds stand beside the timer's frame, inside the visible area.
    const engine::Rect digits = test()->timeDigits()->worldBoundingBox();
    EXPECT_FALSE(overlap(digits, boxOf("timer1.png")));
    EXPECT_TRUE(inside(digits, visible()));
}

TEST_P(TestFrameFit, AnswersFillTheirButtonsAtAReadableSizeAndTheButtonsAreReachable) {
    writeQuestions(longest(), 1);
    openTest(1, 1, 1, GetParam().width, GetParam().height);
    runTo(kTimerStart);
    const float perPoint = browserScale(GetParam());
    const bool phone = GetParam().browserWidth < 500;
    for (int slot = 0; slot < 4; ++slot) {
        auto* label = test()->childByTag<engine::Label>(TestScene::kAnswerLabelTag + slot);
        const engine::Rect text = label->worldBoundingBox();
        const engine::Rect frame = button(slot);
        EXPECT_TRUE(inside(text, frame)) << label->text();
        EXPECT_LE(label->layout().lines().size(), 3u) << label->text();
        // The drawn size in browser points: the font size at the label's scale.
        if (phone) {
            EXPECT_GE(label->fontSize() * label->scale() * perPoint, 12 - kEps) << label->text();
        }
        // The line width reaches from the number (in the button's left fifth) to near its right border.
        EXPECT_LE(label->position().x - frame.minX(), frame.size.width * 0.25f) << label->text();
        EXPECT_GE(label->position().x + label->dimensions().width * label->scale(),
                  frame.maxX() - frame.size.width * 0.1f)
            << label->text();
    }
    expectButtonsFit(GetParam(), "question");
}

TEST_P(TestFrameFit, TheResultScreenFitsTheFrame) {
    writeQuestions(section(1), 1);
    openTest(1, 1, 1, GetParam().width, GetParam().height);
    runTo(kTimerStart);
    answer(true);
    run("wait 3");
    ASSERT_NE(test()->getChildByTag(TestScene::kScorePlateTag), nullptr);
    const auto shown = resultButtons();
    EXPECT_EQ(shown.size(), 2u);
    expectButtonsFit(GetParam(), "result", shown);
    EXPECT_TRUE(inside(box(TestScene::kScorePlateTag), visible()));
}

INSTANTIATE_TEST_SUITE_P(Frames, TestFrameFit, ::testing::ValuesIn(studyFrames()),
                         [](const auto& c) { return studyFrameName(c.param); });

}  // namespace
