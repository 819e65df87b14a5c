// The start count over the dimmed first question: its steps at 1, 2 and 3 s, the touch guard that takes
// every tap for 4 s, its sound, and the timer and banner that follow at 4 s.
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

// Steps the screen frame by frame through the start count, at 60 frames a second. The label and
// character change at frames 60, 120 and 180, and a guard takes the taps until frame 240. There
// the update is scheduled and the banner asked for, and the timer takes its first step one frame
// later.
class CountTest : public TestSceneFixture {
protected:
    void SetUp() override {
        // Has to come first, since it creates the data folder the question file is written to.
        TestSceneFixture::SetUp();
        writeQuestions(section(3));
    }
};

struct CountStep {
    std::int64_t frame;
    bool labelShown;
    const char* label;
    const char* chara;
};

class CountStepTest : public CountTest, public ::testing::WithParamInterface<CountStep> {};

TEST_P(CountStepTest, LabelAndCharacterStepAtEachFullSecond) {
    const CountStep step = GetParam();
    openTest();
    runTo(step.frame);
    EXPECT_EQ(test()->countLabel()->isVisible(), step.labelShown);
    EXPECT_EQ(test()->countLabel()->text(), step.label);
    EXPECT_EQ(test()->countChara()->imageName(), step.chara);
}

// Each pair lies on the two sides of a full second. At 180 the label is hidden but keeps its last
// text, "1".
INSTANTIATE_TEST_SUITE_P(Seconds, CountStepTest,
                         ::testing::Values(CountStep{59, true, "3", "countChara3.png"},
                                           CountStep{60, true, "2", "countChara2.png"},
                                           CountStep{119, true, "2", "countChara2.png"},
                                           CountStep{120, true, "1", "countChara1.png"},
                                           CountStep{179, true, "1", "countChara1.png"},
                                           CountStep{180, false, "1", "countChara4.png"}));

TEST_F(CountTest, TheCountSoundsOnceAsTheScreenIsBuilt) {
    openTest();
    runTo(239);
    EXPECT_EQ(effects(), std::vector<std::string>({"0 testcount.mp3"}));
}

TEST_F(CountTest, EveryTapIsCaughtForFourSeconds) {
    openTest();
    // Taken after opening, because opening the screen already stores an attempt for the first
    // question.
    const auto before = records();
    // The guard lies over the answers and the two top buttons while the count runs.
    for (const char* target :
         {"tag=15", "tag=16", "tag=17", "tag=18", "image=btn_back2.png", "image=btn_check3.png"})
        run(std::string("tap ") + target);
    runTo(238);
    // A tap takes two frames, so this one starts under the guard and ends at 240, just as the
    // count ends. It must still not count as an answer.
    run("tap tag=15");
    EXPECT_EQ(screenFrames(), 240);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(effects(), std::vector<std::string>({"0 testcount.mp3"}));
    EXPECT_TRUE(test()->answerOpen());
}

TEST_F(CountTest, TheTimerStartsAtFourSecondsWithTheBanner) {
    openTest();
    runTo(239);
    events();
    EXPECT_FALSE(test()->isUpdateScheduled());
    runTo(240);
    EXPECT_TRUE(test()->isUpdateScheduled());
    EXPECT_FALSE(test()->countChara()->isVisible());
    EXPECT_EQ(lines(events(), {"host", "log"}),
              std::vector<std::string>({"240 log:adBack shouldbe showed up", "240 host:showAd(true)"}));
    // Scheduling at 240 does not count a frame yet. The first one is counted at kTimerStart, 241.
    EXPECT_EQ(test()->frameCount(), 0);
    runTo(kTimerStart);
    EXPECT_EQ(test()->frameCount(), 1);
}

TEST_F(CountTest, AnAnswerIsTakenOnceTheCountHasEnded) {
    openTest();
    runTo(240);
    answer(true);
    EXPECT_TRUE(SaveData::loadBool(keys::test(1, 1)));
}

}  // namespace
