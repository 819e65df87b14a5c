// The timer counted in frames of the 60 Hz loop: the frame of the time-out for each limit, the seconds
// shown at each full second with their sounds, and the warning picture of the bar.
#include <cmath>

#include "tests/screens/test_mode/TestSceneFixture.h"

namespace {

struct Limit {
    int seconds;
    std::int64_t timeoutStep;  // the timer step (1 = its first frame) in which the question times out
};

class TimerTest : public TestSceneFixture, public ::testing::WithParamInterface<Limit> {};

TEST_P(TimerTest, TimesOutInTheFrameTheBarReachesFull) {
    const Limit limit = GetParam();
    writeQuestions(section(2, limit.seconds));
    openTest();
    const std::int64_t timeout = kTimerStart - 1 + limit.timeoutStep;
    runTo(timeout - 1);
    EXPECT_LT(test()->timerBar()->percentage(), 100.0f);
    EXPECT_TRUE(test()->answerOpen());
    effects();
    runTo(timeout);
    EXPECT_EQ(effectFrame("fail.mp3"), timeout);
    EXPECT_FALSE(test()->answerOpen());
    EXPECT_EQ(test()->timerBar()->percentage(), 100.0f);
    EXPECT_EQ(test()->resultMark()->imageName(), "batsu.png");
    EXPECT_FALSE(SaveData::loadBool(keys::test(1, 1)));
    EXPECT_TRUE(records().count(keys::test(1, 1)));
    EXPECT_TRUE(test()->getChildByTag(TestScene::kHighlightTag + test()->answerSlot())->isVisible());
    // The bar's right end shows; a tap after the time-out changes nothing.
    EXPECT_TRUE(findAll([](engine::Node& n) {
                    auto* s = dynamic_cast<engine::Sprite*>(&n);
                    return s && s->imageName() == "timer2_2.png";
                }).size() == 1);
    answer(true);
    EXPECT_EQ(test()->correctCount(), 0);
}

TEST_P(TimerTest, ShowsTheSecondsLeftAndSoundsThemAtEachFullSecond) {
    const Limit limit = GetParam();
    writeQuestions(section(1, limit.seconds));
    openTest();
    runTo(kTimerStart - 1);
    EXPECT_EQ(test()->timeDigits()->imageName(), "time" + std::to_string(limit.seconds) + ".png");
    effects();
    std::vector<std::string> expected;
    for (int j = 1; j <= limit.seconds; ++j) {
        const std::int64_t at = kTimerStart - 1 + 60LL * j;
        runTo(at);
        EXPECT_EQ(test()->timeDigits()->imageName(), "time" + std::to_string(limit.seconds - j) + ".png")
            << j;
        expected.push_back(std::to_string(at) + (j < limit.seconds ? " count.mp3" : " zero.mp3"));
    }
    runTo(kTimerStart - 1 + limit.timeoutStep);
    expected.push_back(std::to_string(kTimerStart - 1 + limit.timeoutStep) + " fail.mp3");
    EXPECT_EQ(effects(), expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, TimerTest,
                         ::testing::Values(Limit{10, 601}, Limit{5, 300}, Limit{15, 900}, Limit{20, 1200},
                                           Limit{0, 1}),
                         [](const auto& c) { return "limit" + std::to_string(c.param.seconds); });

struct Warning {
    int seconds;
    int firstWarningSecond;  // the first full second at which at most 5 s are left
};

class WarningTest : public TestSceneFixture, public ::testing::WithParamInterface<Warning> {};

TEST_P(WarningTest, BarTurnsToTheWarningPictureAtTheFirstSecondWithAtMostFiveLeft) {
    const Warning w = GetParam();
    writeQuestions(section(2, w.seconds));
    openTest();
    const auto bar = [&] { return test()->timerBar()->sprite()->imageName(); };
    runTo(kTimerStart - 2 + 60LL * w.firstWarningSecond);
    EXPECT_EQ(bar(), "timer2_3.png");
    runTo(kTimerStart - 1 + 60LL * w.firstWarningSecond);
    EXPECT_EQ(bar(), "timer2_1.png");
    // It stays so for the next question.
    answer(true);
    run("wait 1.1");
    EXPECT_EQ(test()->run().currentNum(), 2);
    EXPECT_TRUE(test()->answerOpen());
    EXPECT_EQ(bar(), "timer2_1.png");
}

INSTANTIATE_TEST_SUITE_P(Limits, WarningTest,
                         ::testing::Values(Warning{10, 5}, Warning{5, 1}, Warning{15, 10}),
                         [](const auto& c) { return "limit" + std::to_string(c.param.seconds); });

TEST(TimerSum, TenSecondsSumToJustUnderFullAfterSixHundredFrames) {
    // The bar's percentage is summed in single precision, as the screen does.
    const auto d = static_cast<float>(100.0 / (10 * 60.0));
    float bar = 0;
    for (int i = 0; i < 600; ++i)
        bar += d;
    EXPECT_LT(bar, 100.0f);
    EXPECT_GE(bar + d, 100.0f);
}

}  // namespace
