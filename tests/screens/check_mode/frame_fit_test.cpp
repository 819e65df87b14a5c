// The check screen on every frame a learner holds, on the shipped biology cards: the header's texts inside
// their plate and badge, the buttons reachable (inside the visible area, above the banner backdrop, big
// enough for a finger, clear of each other and of the forget character), the card centred where the frame
// is wider than it, a picture card's scroll range ending at its content with a scroll bar, the marked
// answer scrolled into view above the commentary, the commentary inside its bubble and the result screen
// inside the frame.
#include <string>

#include "platform/engine/ScrollView.h"
#include "tests/screens/check_mode/CheckHarness.h"
#include "tests/screens/common/StudyFrames.h"

namespace {

using namespace studyfit;

class CheckFrameFit : public CheckHarness, public ::testing::WithParamInterface<StudyFrame> {
protected:
    DetailScene* openAt(int selectNum) { return open(1, 0, selectNum, GetParam().width, GetParam().height); }
    static engine::Rect box(int tag) { return check()->getChildByTag(tag)->worldBoundingBox(); }
    // The button tagged `tag` (each stands in a menu of its own).
    static engine::Rect button(int tag) {
        auto found = all([&](engine::Node& n) {
            return dynamic_cast<engine::MenuItem*>(&n) != nullptr && n.tag() == tag;
        });
        EXPECT_EQ(found.size(), 1u) << tag;
        return found.empty() ? engine::Rect() : found.front()->worldBoundingBox();
    }
    static engine::Rect boxOf(const std::string& image) {
        engine::Node* node = spriteOf(image);
        EXPECT_NE(node, nullptr) << image;
        return node ? node->worldBoundingBox() : engine::Rect();
    }
    static engine::ScrollView* view() {
        return check()->childByTag<engine::ScrollView>(DetailScene::kScrollTag);
    }
    // The lowest bottom edge of the card's answers and icons, in world points.
    static float lowestAnswer() {
        float lowest = 1e9f;
        for (int slot = 0; slot < 4; ++slot)
            for (int tag : {DetailScrollLayer::kAnswerTag + slot, DetailScrollLayer::kIconTag + slot})
                lowest = std::min(lowest, card()->getChildByTag(tag)->worldBoundingBox().minY());
        return lowest;
    }
};

TEST_P(CheckFrameFit, TheHeaderKeepsItsTextsInsideTheirPlateAndBadge) {
    openAt(12);  // "12/16": the longest position of the section
    settle();
    EXPECT_EQ(position(), "12/16");
    const engine::Rect badge = boxOf("check.png");
    const engine::Rect plate = boxOf("rectangle.png");
    const engine::Rect count = box(DetailScene::kShownCountTag);
    const engine::Rect at = box(DetailScene::kPositionTag);
    const engine::Rect title = box(DetailScene::kSectionTitleTag);
    EXPECT_TRUE(inside(badge, visible()));
    EXPECT_TRUE(inside(count, badge));
    EXPECT_TRUE(inside(at, badge));
    EXPECT_FALSE(overlap(count, at));
    EXPECT_TRUE(inside(box(DetailScene::kSectionNumberTag), plate));
    EXPECT_LE(title.maxX(), badge.minX() + kEps);
    EXPECT_TRUE(inside(title, visible()));
}

TEST_P(CheckFrameFit, ThePlainCardsButtonsAreReachableAndTheForgetCharacterStandsBesideItsButton) {
    openAt(1);
    settle();
    expectButtonsFit(GetParam(), "plain card");
    const engine::Rect forget = button(DetailScene::kForgetTag);
    // The character stands in the right half of its picture: the button ends short of the picture's middle.
    auto characters = all([](engine::Node& n) {
        auto* s = dynamic_cast<engine::Sprite*>(&n);
        return s != nullptr && s->imageName().rfind("forgetChara", 0) == 0;
    });
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_LE(forget.maxX(), midX(characters[0]->worldBoundingBox()) + kEps);
    // The card stands in the middle of a frame wider than it; the question's and the answers' left edges
    // line up.
    const engine::Rect sheet = boxOf("card6.png");
    if (sheet.size.width < visible().size.width)
        EXPECT_NEAR(midX(sheet), midX(visible()), 0.5f);
    else
        EXPECT_NEAR(sheet.minX(), visible().minX(), kEps);
    const float questionLeft = card()->questionLabel()->worldBoundingBox().minX();
    const float iconLeft = card()->getChildByTag(DetailScrollLayer::kIconTag)->worldBoundingBox().minX();
    EXPECT_NEAR(questionLeft, iconLeft, 6.0f);
}

TEST_P(CheckFrameFit, APictureCardScrollsToItsLastAnswerAndNoFurtherAndShowsTheMarkedAnswerOnReveal) {
    openAt(4);  // a question with a picture
    settle();
    engine::ScrollView* window = view();
    ASSERT_TRUE(card()->childByTag<engine::Sprite>(DetailScrollLayer::kPictureTag)->isVisible());
    const engine::Rect frame = window->worldBoundingBox();
    const float range = window->innerContainerSize().height - frame.size.height;
    // The card shows the question's first line.
    EXPECT_LE(card()->questionLabel()->worldBoundingBox().maxY(), frame.maxY() + kEps);
    if (range > kEps) {
        EXPECT_TRUE(window->isScrollBarEnabled());
        // Scrolled to the end, the last answer stands just above the window's bottom edge: in it, and no
        // more than a margin of blank card under it.
        window->innerContainer()->setPositionY(0);
        const float lowest = lowestAnswer();
        EXPECT_GE(lowest, frame.minY() - kEps);
        EXPECT_LE(lowest - frame.minY(), 8 * scaleFactorDetail + kEps);
    }

    window->innerContainer()->setPositionY(-range);
    forget();
    run("wait 1.5");
    // The marked answer stands in the window, above the commentary's heading.
    const int slot = check()->answerSlot();
    const engine::Rect marked = card()->getChildByTag(DetailScrollLayer::kIconTag + slot)->worldBoundingBox();
    const engine::Rect heading = check()->commentTitle()->worldBoundingBox();
    EXPECT_GE(marked.minY(), std::max(frame.minY(), heading.maxY()) - kEps);
    EXPECT_LE(marked.maxY(), frame.maxY() + kEps);
    expectButtonsFit(GetParam(), "revealed card");
    // The commentary keeps a margin inside its bubble; the commentator's middle is above the backdrop.
    const engine::Rect bubble = check()->commentBubble()->worldBoundingBox();
    const engine::Rect text = check()->commentLabel()->worldBoundingBox();
    EXPECT_GE(text.minX() - bubble.minX(), 4 * scaleFactorDetail);
    EXPECT_GE(bubble.maxX() - text.maxX(), 4 * scaleFactorDetail);
    EXPECT_TRUE(inside(text, bubble));
    EXPECT_TRUE(inside(bubble, visible()));
    const engine::Rect commentator = boxOf("commentator1.png");
    EXPECT_GE(midY(commentator), backdropTop());
}

TEST_P(CheckFrameFit, TheResultScreenFitsTheFrame) {
    openAt(16);  // the section's last card
    settle();
    remember();
    run("wait 2");
    button(DetailScene::kCloseTag);
    const auto shown = resultButtons();
    EXPECT_EQ(shown.size(), 2u);
    expectButtonsFit(GetParam(), "result", shown);
    for (int tag : {DetailScene::kPanelTag, DetailScene::kScoreTag, DetailScene::kTotalTag})
        EXPECT_TRUE(inside(box(tag), visible())) << tag;
}

INSTANTIATE_TEST_SUITE_P(Frames, CheckFrameFit, ::testing::ValuesIn(studyFrames()),
                         [](const auto& c) { return studyFrameName(c.param); });

}  // namespace
