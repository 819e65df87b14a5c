// The test screen on the three frames it is judged at: every answer button inside the visible area and
// above the banner backdrop, the timer clear of the header, the question card inside the visible width,
// and the longest texts inside their boxes: answers at every font step, a long question and its picture.
#include <string>

#include "platform/engine/MenuItem.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "screens/common/ScreenKit.h"
#include "tests/screens/common/StudyFrames.h"
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

struct FrameCase {
    float width, height;
};

class LayoutFitTest : public TestSceneFixture, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The first visible sprite showing `image`; fails the test when there is none.
    static engine::Node* sprite(const std::string& image) {
        auto found = findAll([&](engine::Node& n) {
            auto* s = dynamic_cast<engine::Sprite*>(&n);
            return s != nullptr && s->imageName() == image;
        });
        EXPECT_FALSE(found.empty()) << image;
        return found.empty() ? nullptr : found.front();
    }
    // The answer button of display slot `slot`.
    static engine::Node* button(int slot) {
        auto found = findAll([&](engine::Node& n) {
            return dynamic_cast<engine::MenuItem*>(&n) != nullptr &&
                   n.tag() == TestScene::kAnswerButtonTag + slot;
        });
        EXPECT_EQ(found.size(), 1u) << slot;
        return found.empty() ? nullptr : found.front();
    }
    // The highest top edge of the banner backdrops shown.
    static float backdropTop() { return studyfit::backdropTop(); }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.intersection(b).size.width > 0;
    }
};

constexpr float kEps = 0.01f;

TEST_P(LayoutFitTest, AnswersStandAboveTheBackdropAndTheTimerClearOfTheHeader) {
    // A long question with a picture, and answers at each font step, the longest of 40 characters.
    Question q;
    q.text = repeat("長い問題文の例です。", 11) + "かな";  // 112 characters, 336 bytes
    q.picture = 6;
    q.answers = {repeat("正", 10), repeat("誤", 20), repeat("違", 30), repeat("否", 40)};
    Question shortOne;
    writeQuestions({q, shortOne});
    openTest(1, 1, 1, GetParam().width, GetParam().height);
    runTo(kTimerStart);
    const auto [o, v] = kit::visibleArea();
    const float floor = backdropTop();
    ASSERT_GT(floor, o.y);

    for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE(question);
        for (int slot = 0; slot < 4; ++slot) {
            const engine::Rect box = button(slot)->worldBoundingBox();
            EXPECT_GE(box.minX(), o.x - kEps) << slot;
            EXPECT_LE(box.maxX(), o.x + v.width + kEps) << slot;
            EXPECT_GE(box.minY(), floor - kEps) << slot;
            EXPECT_LE(box.maxY(), o.y + v.height + kEps) << slot;
            // The answer's text lies inside its button.
            auto* label = test()->childByTag<engine::Label>(TestScene::kAnswerLabelTag + slot);
            const engine::Rect text = label->worldBoundingBox();
            EXPECT_GE(text.minX(), box.minX() - kEps) << label->text();
            EXPECT_LE(text.maxX(), box.maxX() + kEps) << label->text();
            EXPECT_GE(text.minY(), box.minY() - kEps) << label->text();
            EXPECT_LE(text.maxY(), box.maxY() + kEps) << label->text();
            for (const auto& line : label->layout().lines())
                EXPECT_LE(line.width, label->dimensions().width + kEps);
        }
        // The timer overlaps neither the chapter plate nor the badge with its attempt count and position.
        std::vector<engine::Rect> timer{sprite("timer1.png")->worldBoundingBox(),
                                        test()->timeDigits()->worldBoundingBox()};
        std::vector<engine::Rect> header{
            sprite("category_s.png")->worldBoundingBox(), sprite("test.png")->worldBoundingBox(),
            test()->getChildByTag(TestScene::kAttemptCountTag)->worldBoundingBox(),
            test()->getChildByTag(TestScene::kPositionTag)->worldBoundingBox()};
        for (const auto& t : timer)
            for (const auto& h : header)
                EXPECT_FALSE(overlap(t, h));
        // The card stays inside the visible width; the question's text and picture inside the visible
        // width and the scroll view's window.
        const engine::Rect card = sprite("card6.png")->worldBoundingBox();
        EXPECT_GE(card.minX(), o.x - kEps);
        EXPECT_LE(card.maxX(), o.x + v.width + kEps);
        const engine::Rect window = test()->getChildByTag(TestScene::kScrollViewTag)->worldBoundingBox();
        std::vector<engine::Node*> shown{test()->questionLayer()->questionLabel()};
        if (test()->questionLayer()->questionPicture()->isVisible())
            shown.push_back(test()->questionLayer()->questionPicture());
        EXPECT_EQ(shown.size(), question == 0 ? 2u : 1u);
        for (auto* node : shown) {
            const engine::Rect box = node->worldBoundingBox();
            EXPECT_GE(box.minX(), o.x - kEps);
            EXPECT_LE(box.maxX(), o.x + v.width + kEps);
            EXPECT_GE(box.minY(), window.minY() - kEps);
            EXPECT_LE(box.maxY(), window.maxY() + kEps);
        }
        answer(true);
        run("wait 1");
        runTo(screenFrames() + 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutFitTest,
                         ::testing::Values(FrameCase{1080, 1920}, FrameCase{1170, 2532},
                                           FrameCase{1536, 2048}),
                         [](const auto& c) {
                             return std::to_string(static_cast<int>(c.param.width)) + "x" +
                                    std::to_string(static_cast<int>(c.param.height));
                         });

}  // namespace
