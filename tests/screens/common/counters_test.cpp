// The advertising bridge, the banner backdrop and the two interstitial counters against their tables.
#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "screens/common/AdBack.h"
#include "screens/common/NativeLauncher.h"
#include "tests/app/AppHarness.h"

namespace {

// Drives the advertising functions directly and compares the recorded host calls, each with its
// frame number in front, with the exact lines expected. One counter is saved and steps when a run
// is left; the other is shared in memory and steps at each result screen. Tests empty the event
// record before the step they measure, so that calls made during start-up don't mix with the
// result.
class BridgeTest : public AppHarness {};

TEST_F(BridgeTest, EachOperationCallsItsHostMethodAndMissingMethodsDoNothing) {
    std::vector<std::string> handled;
    // Only showAd gets a handler. The other calls must still be recorded and otherwise do nothing,
    // so the handler sees two of the five. "(Z)V" is the JNI signature for one boolean argument
    // and no return value.
    host::Bridge::shared().registerMethod(NativeLauncher::kActivityClass, "showAd", "(Z)V", [&](bool on) {
        handled.push_back(on ? "banner on" : "banner off");
    });
    NativeLauncher::showCenterAd(false);
    NativeLauncher::showAd(true);
    NativeLauncher::createInterAd();
    NativeLauncher::showInterAd(false);
    NativeLauncher::showAd(false);
    EXPECT_EQ(lines(events(), {"host"}),
              std::vector<std::string>({"0 host:showNewAd(false)", "0 host:showAd(true)",
                                        "0 host:createInterAd(true)", "0 host:showInterAd(false)",
                                        "0 host:showAd(false)"}));
    EXPECT_EQ(handled, std::vector<std::string>({"banner on", "banner off"}));
}

TEST_F(BridgeTest, AdBackAddsOneBackdropPerCallCentredOnTheVisibleWidth) {
    startApp();
    auto layer = engine::Layer::create();
    // The short call relies on the defaults, height 0 and no log suffix; the second call sets
    // both.
    auto* shown = static_cast<engine::Sprite*>(adBack(*layer, true));
    auto* hidden = static_cast<engine::Sprite*>(adBack(*layer, false, 100, " Scroll"));
    ASSERT_EQ(layer->children().size(), 2u);
    EXPECT_EQ(shown->imageName(), "images/blackBg.png");
    EXPECT_EQ(shown->zOrder(), 100);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FLOAT_EQ(shown->position().x, 240);  // O.x + V.w / 2 = 150 + 90
    EXPECT_FLOAT_EQ(shown->position().y, 0);
    EXPECT_FLOAT_EQ(hidden->position().y, 100);
    EXPECT_FLOAT_EQ(shown->scale(), 1);
    auto logs = lines(events(), {"log"});
    // Start-up may log as well, so only the last two lines are compared. The text is the same for
    // the hidden backdrop, apart from the suffix.
    EXPECT_EQ(std::vector<std::string>(logs.end() - 2, logs.end()),
              std::vector<std::string>(
                  {"0 log:adBack shouldbe showed up", "0 log:adBack shouldbe showed up Scroll"}));
}

struct ReturnCase {
    RunExit exit;
    int before;
    int after;
    const char* interstitial;  // the host call made, or ""
};

class ReturnCounterTest : public AppHarness, public ::testing::WithParamInterface<ReturnCase> {};

// Saves the count, drops earlier events, then makes one return, so both the new count and any host
// call come from that return alone.
TEST_P(ReturnCounterTest, FollowsTheTable) {
    const ReturnCase c = GetParam();
    SaveData::saveInt(keys::kInterCount, c.before);
    events();
    countRunReturn(c.exit);
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), c.after);
    auto calls = lines(events(), {"host"});
    if (*c.interstitial)
        EXPECT_EQ(calls, std::vector<std::string>({c.interstitial}));
    else
        EXPECT_TRUE(calls.empty());
}

// All exits add one below 5 and differ from 5 upward. Leaving a check restarts at 1 and shows an
// interstitial, with true for the menu and false for a retry. Leaving a test for the menu restarts
// at 1 without one. A test retry holds the count at 5, bringing 8 back down to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, ReturnCounterTest,
    ::testing::Values(ReturnCase{RunExit::CheckToMenu, 0, 1, ""}, ReturnCase{RunExit::CheckToMenu, 3, 4, ""},
                      ReturnCase{RunExit::CheckToMenu, 4, 5, ""},
                      ReturnCase{RunExit::CheckToMenu, 5, 1, "0 host:showInterAd(true)"},
                      ReturnCase{RunExit::CheckToMenu, 9, 1, "0 host:showInterAd(true)"},
                      ReturnCase{RunExit::CheckRetry, 2, 3, ""}, ReturnCase{RunExit::CheckRetry, 4, 5, ""},
                      ReturnCase{RunExit::CheckRetry, 5, 1, "0 host:showInterAd(false)"},
                      ReturnCase{RunExit::TestToMenu, 3, 4, ""}, ReturnCase{RunExit::TestToMenu, 4, 5, ""},
                      ReturnCase{RunExit::TestToMenu, 5, 1, ""}, ReturnCase{RunExit::TestRetry, 1, 2, ""},
                      ReturnCase{RunExit::TestRetry, 4, 5, ""}, ReturnCase{RunExit::TestRetry, 5, 5, ""},
                      ReturnCase{RunExit::TestRetry, 8, 5, ""}));

TEST_F(BridgeTest, FifthCheckReturnFromAFreshStartShowsTheInterstitial) {
    SaveData::saveInt(keys::kInterCount, 1);  // as the start screen stores after the launch screen
    // Takes the count from 1 through 2, 3 and 4 to 5 without an interstitial, because a return
    // checks the value it finds before adding to it.
    for (int i = 0; i < 4; ++i)
        countRunReturn(RunExit::CheckToMenu);
    EXPECT_TRUE(lines(events(), {"host"}).empty());
    countRunReturn(RunExit::TestRetry);  // at 5 a test retry keeps the count
    countRunReturn(RunExit::CheckToMenu);
    EXPECT_EQ(lines(events(), {"host"}), std::vector<std::string>({"0 host:showInterAd(true)"}));
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), 1);
}

TEST_F(BridgeTest, EveryThirdResultScreenArrangesAnInterstitialTwoSecondsLater) {
    startToTop();
    auto* top = screen<engine::Layer>();
    events();
    // Test and check screens share one counter, so these three calls make one round. The kind of
    // the third screen decides whether the interstitial is prepared at once.
    EXPECT_FALSE(countResultScreen(*top, ResultScreen::Test));
    EXPECT_FALSE(countResultScreen(*top, ResultScreen::Check));
    EXPECT_TRUE(countResultScreen(*top, ResultScreen::Check));
    EXPECT_EQ(globalShared::goodCounter, 0);
    // The third call came at frame 301 and the interstitial is due 120 frames later, two seconds
    // at 60 frames a second. After 119 frames only the preparation may be recorded; one more
    // brings it to frame 421.
    run("step 119");
    EXPECT_EQ(lines(events(), {"host"}), std::vector<std::string>({"301 host:createInterAd(true)"}));
    run("step 1");
    EXPECT_EQ(lines(events(), {"host"}), std::vector<std::string>({"421 host:showInterAd(true)"}));

    // A test result screen arranges the same step without preparing the interstitial first.
    EXPECT_FALSE(countResultScreen(*top, ResultScreen::Check));
    EXPECT_FALSE(countResultScreen(*top, ResultScreen::Test));
    EXPECT_TRUE(countResultScreen(*top, ResultScreen::Test));
    run("step 120");
    // Log lines are included here to show the counter going 1, 2, 0. The second round starts at
    // frame 421, so its interstitial falls at 541.
    EXPECT_EQ(lines(events(), {"host", "log"}),
              std::vector<std::string>({"421 log:counter = 1", "421 log:counter = 2", "421 log:counter = 0",
                                        "541 host:showInterAd(true)"}));
}

}  // namespace
