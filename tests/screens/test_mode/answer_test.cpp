// Taking and judging answers: a right and a wrong tap, taps that come too late, the attempt count, the
// end of a one-question section, and the two top buttons.
#include "screens/menu/MenuScene.h"
#include "screens/weak/ListScene.h"
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

// Plays the test screen past its start count and checks how a tap on an answer is judged, stored,
// shown and followed by the next question or the end. openLive writes the question file, opens the
// screen, runs to the first timer step and empties the event list, in that order. Frames are
// counted in screen time from the opening, and a judgement's frame serves as the base for what
// follows it. The tests without openLive set up a stored count or leave the question file out.
class AnswerTest : public TestSceneFixture {
protected:
    // A section of `count` questions, opened and run to its first live frame.
    void openLive(int count = 3) {
        // The file has to exist before openTest builds the screen that reads it.
        writeQuestions(section(count));
        openTest();
        runTo(kTimerStart);
        events();
    }
    engine::Node* highlight(int slot) { return test()->getChildByTag(TestScene::kHighlightTag + slot); }
};

struct Tap {
    bool right;
    const char* sound;
    const char* mark;
};

class JudgeTest : public AnswerTest, public ::testing::WithParamInterface<Tap> {};

TEST_P(JudgeTest, StoresTheResultAndHighlightsTheCorrectAnswer) {
    const Tap tap = GetParam();
    openLive();
    // Kept from before the tap, since the highlight must mark the correct slot after a wrong tap
    // too.
    const int slot = test()->answerSlot();
    answer(tap.right);
    EXPECT_EQ(effects(), std::vector<std::string>({std::to_string(screenFrames()) + " " + tap.sound}));
    EXPECT_EQ(SaveData::loadBool(keys::test(1, 1)), tap.right);
    // A wrong answer stores false, which the value read above may not tell from no record at all.
    // This shows that a record was written.
    EXPECT_TRUE(records().count(keys::test(1, 1)));
    EXPECT_EQ(test()->resultMark()->imageName(), tap.mark);
    EXPECT_EQ(test()->correctCount(), tap.right ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(highlight(i)->isVisible(), i == slot) << i;
    EXPECT_FALSE(test()->isUpdateScheduled());
}

INSTANTIATE_TEST_SUITE_P(Taps, JudgeTest,
                         ::testing::Values(Tap{true, "correct.mp3", "maru.png"},
                                           Tap{false, "fail.mp3", "batsu.png"}),
                         [](const auto& c) { return c.param.right ? "right" : "wrong"; });

TEST_F(AnswerTest, ASecondQuickTapIsIgnored) {
    openLive();
    // A wrong answer, then the right one in the very next frame: only the first is judged.
    answer(false);
    answer(true);
    // Had the second tap been judged, the count would be 1 and the stored result true.
    EXPECT_EQ(test()->correctCount(), 0);
    EXPECT_FALSE(SaveData::loadBool(keys::test(1, 1)));
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(AnswerTest, ARightAnswerCountsOnceHoweverOftenItIsTapped) {
    openLive();
    answer(true);
    answer(true);
    answer(true);
    EXPECT_EQ(test()->correctCount(), 1);
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(AnswerTest, TapsDuringTheOneSecondPauseAreIgnored) {
    openLive();
    answer(false);
    const std::int64_t judged = screenFrames();
    // Drops the sound of the judgement, so that the next call shows what the taps in the pause
    // caused.
    effects();
    run("wait 0.5");
    for (int slot = 0; slot < 4; ++slot)
        tapSlot(slot);
    // Makes sure that the taps fell inside the pause: half a second is 30 frames and four taps of
    // two frames add 8, so about 38 of the 60 have passed.
    EXPECT_LT(screenFrames(), judged + 60);
    EXPECT_EQ(effects(), std::vector<std::string>());
    EXPECT_EQ(test()->correctCount(), 0);
    EXPECT_EQ(SaveData::loadInt(keys::testCount(1, 2)), 0);  // the next question is not laid out yet
    // The page turns at 1 s and the next question is live at once.
    runTo(judged + 60);
    EXPECT_EQ(effects(), std::vector<std::string>({std::to_string(judged + 60) + " PageTurnOver.mp3"}));
    EXPECT_EQ(test()->run().currentNum(), 2);
    EXPECT_TRUE(test()->answerOpen());
    // Answering right away shows that the second question has no start count of its own.
    answer(true);
    EXPECT_TRUE(SaveData::loadBool(keys::test(1, 2)));
}

struct Attempts {
    int stored;
    const char* shown;
};

class AttemptTest : public AnswerTest, public ::testing::WithParamInterface<Attempts> {};

TEST_P(AttemptTest, TheCountShownIsTheStoredOneAfterItsIncrement) {
    const Attempts a = GetParam();
    writeQuestions(section(2));
    files::FileUtils::shared().setAssetRoot(root_.string());
    // With 0 no record is written, so the first case starts from a missing key. With 4 the screen
    // stores 5 and shows "5".
    if (a.stored > 0)
        store::Store::shared().setInt(keys::testCount(1, 1), a.stored);
    openTest();
    EXPECT_EQ(SaveData::loadInt(keys::testCount(1, 1)), a.stored + 1);
    EXPECT_EQ(test()->childByTag<engine::Label>(TestScene::kAttemptCountTag)->text(), a.shown);
    EXPECT_EQ(test()->childByTag<engine::Label>(TestScene::kPositionTag)->text(), "1/2");
    // Opening counts an attempt for the question on show, not for the whole section.
    EXPECT_EQ(SaveData::loadInt(keys::testCount(1, 2)), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, AttemptTest, ::testing::Values(Attempts{0, "1"}, Attempts{4, "5"}));

TEST_F(AnswerTest, AOneQuestionSectionEndsOneSecondAfterItsJudgement) {
    openLive(1);
    answer(true);
    const std::int64_t judged = screenFrames();
    runTo(judged + 59);
    EXPECT_EQ(test()->getChildByTag(TestScene::kEndGuardTag), nullptr);
    runTo(judged + 60);
    EXPECT_NE(test()->getChildByTag(TestScene::kEndGuardTag), nullptr);
    EXPECT_NE(test()->getChildByTag(TestScene::kEndDimTag), nullptr);
    // The guard and the dimming come first. The board is still absent at 60 frames and is there by
    // 78.
    EXPECT_EQ(test()->getChildByTag(TestScene::kBoardTag), nullptr);
    runTo(judged + 78);
    EXPECT_NE(test()->getChildByTag(TestScene::kBoardTag), nullptr);
}

TEST_F(AnswerTest, TheBackButtonStepsTheReturnCounterAndAsksForTheMenu) {
    openLive();
    // Set after the screen is open, so the step from 2 to 3 can come from the button alone.
    store::Store::shared().setInt(keys::kInterCount, 2);
    run("tap image=btn_back2.png");
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), 3);
    const auto all = events();
    // The menu is built by the handler and shows its banner at once; it takes over after the fade.
    EXPECT_EQ(lines(all, {"effect", "host"}),
              std::vector<std::string>({std::to_string(frame()) + " effect:bubble.mp3",
                                        std::to_string(frame()) + " host:showNewAd(false)",
                                        std::to_string(frame()) + " host:showAd(true)"}));
    run("wait 1");
    EXPECT_NE(screen<MenuScene>(), nullptr);
}

TEST_F(AnswerTest, TheListButtonOnlyTapsAndAsksForTheList) {
    openLive();
    store::Store::shared().setInt(keys::kInterCount, 2);
    run("tap image=btn_check3.png");
    // Unlike the back button, this one leaves the counter at 2.
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), 2);
    EXPECT_EQ(lines(events(), {"effect", "host"}),
              std::vector<std::string>({std::to_string(frame()) + " effect:bubble.mp3",
                                        std::to_string(frame()) + " host:showAd(true)"}));
    run("wait 1");
    EXPECT_NE(screen<ListScene>(), nullptr);
}

TEST_F(AnswerTest, WithoutAQuestionFileTheScreenKeepsItsPlaceholdersAndRuns) {
    openTest();
    // The fixture's data folder starts empty and nothing was written to it, so the run has no
    // records.
    EXPECT_EQ(test()->run().recordCount(), 0);
    EXPECT_EQ(test()->childByTag<engine::Label>(TestScene::kPositionTag)->text(), "10/10");
    runTo(kTimerStart + 601);
    // The timer still runs: its first step is at frame 241 and the failure sounds 600 frames
    // later, at 841, which is 10 s at 60 frames a second. The run goes one frame past that.
    EXPECT_EQ(effectFrame("fail.mp3"), kTimerStart + 600);
    EXPECT_NE(test(), nullptr);
}

}  // namespace
