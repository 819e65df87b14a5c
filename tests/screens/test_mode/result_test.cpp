// The result screen as a table of runs: the record stored, the rank that picks the board and the voice,
// and the score digits; then retry and the way back to the menu with the return counter.
#include "screens/test_mode/TestGrade.h"
#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

class ResultTest : public TestSceneFixture {
protected:
    // Runs a section of `total` questions answering the first `correct` of them right, the rest wrong, to
    // the first frame of the result screen.
    void runSection(int correct, int total) {
        writeQuestions(section(total));
        openTest();
        runTo(kTimerStart);
        for (int i = 0; i < total; ++i) {
            if (i > 0)
                run("step 60");  // the page turns 1 s after the judgement
            answer(i < correct);
        }
        run("step 78");
        ASSERT_NE(test()->getChildByTag(TestScene::kBoardTag), nullptr);
    }
    engine::Label* digit(int tag) { return test()->childByTag<engine::Label>(tag); }
    // The digits shown, hundreds to units ("" for a hidden one).
    std::vector<std::string> digits() {
        std::vector<std::string> out;
        for (int tag : {TestScene::kHundredsTag, TestScene::kTensTag, TestScene::kUnitsTag})
            out.push_back(digit(tag)->isVisible() ? digit(tag)->text() : "");
        return out;
    }
};

struct SectionRun {
    int correct;
    int total;
    int rank;
    std::vector<std::string> digits;
};

class GradeTest : public ResultTest, public ::testing::WithParamInterface<SectionRun> {};

TEST_P(GradeTest, StoresTheCountAndShowsRankAndScore) {
    const SectionRun r = GetParam();
    runSection(r.correct, r.total);
    EXPECT_EQ(SaveData::loadInt(keys::testSection(1, 1, 1)), r.correct);
    EXPECT_EQ(test()->childByTag<engine::Sprite>(TestScene::kBoardTag)->imageName(),
              "check_back" + std::to_string(r.rank) + ".png");
    EXPECT_EQ(test()->childByTag<engine::Sprite>(TestScene::kRankEffectTag)->imageName(),
              "effect" + std::to_string(r.rank) + ".png");
    EXPECT_EQ(digits(), r.digits);
    const auto voice = effects().back();
    const std::string prefix = "score" + std::to_string(r.rank) + "-";
    EXPECT_EQ(voice.substr(voice.find(' ') + 1, prefix.size()), prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GradeTest,
    ::testing::Values(SectionRun{10, 10, 1, {"1", "0", "0"}}, SectionRun{9, 10, 2, {"", "9", "0"}},
                      SectionRun{7, 10, 2, {"", "7", "0"}}, SectionRun{8, 11, 2, {"", "7", "2"}},
                      SectionRun{0, 10, 3, {"", "", "0"}}, SectionRun{2, 3, 3, {"", "6", "6"}},
                      SectionRun{1, 8, 3, {"", "1", "2"}}),
    [](const auto& c) { return std::to_string(c.param.correct) + "of" + std::to_string(c.param.total); });

TEST(TestGradeRank, SeventyPercentIsComparedExactly) {
    // 0.7f is below 0.7, so a single-precision quotient would give 7 of 10 the lowest rank.
    EXPECT_EQ(TestGrade(7, 10).rank(), 2);
    EXPECT_EQ(TestGrade(14, 20).rank(), 2);
    EXPECT_EQ(TestGrade(13, 20).rank(), 3);
    EXPECT_EQ(TestGrade(0, 0).score(), 0.0f);
}

TEST_F(ResultTest, TheResultScreenShowsTheBannerAndCountsTowardsTheInterstitial) {
    globalShared::goodCounter = 2;
    runSection(1, 1);
    EXPECT_EQ(globalShared::goodCounter, 0);
    const auto shown = lines(events(), {"host"});
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].substr(shown[shown.size() - 2].find(' ')), " host:showAd(true)");
    EXPECT_EQ(shown.back().substr(shown.back().find(' ')), " host:showNewAd(false)");
    run("wait 2");
    EXPECT_EQ(lines(events(), {"host"}),
              std::vector<std::string>({std::to_string(frame()) + " host:showInterAd(true)"}));
}

TEST_F(ResultTest, RetryLaysOutTheFirstQuestionAgainUnderANewCount) {
    runSection(2, 2);
    events();
    run("tap image=challenge_again.png");
    for (int tag = TestScene::kEndGuardTag; tag <= TestScene::kScorePlateTag; ++tag)
        EXPECT_EQ(test()->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(test()->run().currentNum(), 1);
    EXPECT_EQ(test()->correctCount(), 0);
    EXPECT_EQ(SaveData::loadInt(keys::testCount(1, 1)), 2);
    EXPECT_EQ(test()->childByTag<engine::Label>(TestScene::kAttemptCountTag)->text(), "2");
    EXPECT_EQ(test()->countLabel()->text(), "3");
    EXPECT_EQ(effects(), std::vector<std::string>({std::to_string(screenFrames()) + " testcount.mp3"}));
    // The count takes every tap again, and the timer starts 4 s later.
    answer(true);
    EXPECT_EQ(test()->correctCount(), 0);
    const std::int64_t retried = screenFrames() - 2;
    runTo(retried + 240);
    EXPECT_TRUE(test()->isUpdateScheduled());
    answer(true);
    EXPECT_EQ(test()->correctCount(), 1);
}

struct Return {
    const char* button;
    int before;
    int after;
};

class ReturnCounterTest : public ResultTest, public ::testing::WithParamInterface<Return> {};

TEST_P(ReturnCounterTest, CloseAndRetryStepTheReturnCounterTheirOwnWay) {
    const Return r = GetParam();
    runSection(1, 1);
    store::Store::shared().setInt(keys::kInterCount, r.before);
    events();
    run(std::string("tap image=") + r.button);
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), r.after);
    // Neither shows an interstitial; both hide the centre advertisement (the menu that close opens shows
    // its banner as it is built).
    std::vector<std::string> want{std::to_string(frame()) + " host:showNewAd(false)"};
    if (std::string(r.button) == "btn_closeL.png")
        want.push_back(std::to_string(frame()) + " host:showAd(true)");
    EXPECT_EQ(lines(events(), {"host"}), want);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReturnCounterTest,
                         ::testing::Values(Return{"btn_closeL.png", 0, 1}, Return{"btn_closeL.png", 4, 5},
                                           Return{"btn_closeL.png", 5, 1}, Return{"btn_closeL.png", 7, 1},
                                           Return{"challenge_again.png", 0, 1},
                                           Return{"challenge_again.png", 4, 5},
                                           Return{"challenge_again.png", 5, 5},
                                           Return{"challenge_again.png", 9, 5}));

}  // namespace
