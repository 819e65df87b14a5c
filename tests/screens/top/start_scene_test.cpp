// The start screen: the meter animation frame by frame with its sounds, re-entry, the buttons' handlers
// and the store links.
#include <cstdio>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/Sprite.h"
#include "screens/menu/MenuScene.h"
#include "screens/settings/Setting.h"
#include "screens/top/StartScene.h"
#include "tests/app/AppHarness.h"

namespace {

// Reads the four meters through the tags of the screen's children: 200 + i is the bar, 300 + i its
// percentage label, 400 + i the perfect mark, with i from 0 to 3 for subjects 1 to 4. The casts
// are unchecked, so these tags must keep their node types.
class StartSceneTest : public AppHarness {
protected:
    // Marks questions 1..count of `subject` as answered correctly in test mode.
    static void answer(int subject, int count) {
        for (int n = 1; n <= count; ++n)
            SaveData::saveBool(keys::test(subject, n), true);
    }
    // Looked up anew on each call, because the scene is replaced when the app changes screens.
    // EXPECT_NE does not end the test, so tests that navigate assert the screen before they use
    // this.
    StartScene* top() {
        auto* s = screen<StartScene>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    float bar(int i) {
        return static_cast<engine::ProgressBar*>(top()->getChildByTag(200 + i))->percentage();
    }
    std::string label(int i) { return static_cast<engine::Label*>(top()->getChildByTag(300 + i))->text(); }
    bool perfect(int i) { return top()->getChildByTag(400 + i)->isVisible(); }
    // "bar/label/perfect" of the four meters: "37.5/37%/- 0/0%/- ...".
    std::string meters() {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            char buf[48];
            // %g drops trailing zeros and keeps six significant digits: 5 prints as "5", 37.5 as
            // "37.5", and 207 of 208 as "99.5192".
            std::snprintf(buf, sizeof buf, "%s%g/%s/%s", i ? " " : "", static_cast<double>(bar(i)),
                          label(i).c_str(), perfect(i) ? "P" : "-");
            out += buf;
        }
        return out;
    }
};

TEST_F(StartSceneTest, MetersFillOneAfterAnotherFrameByFrameWithTheirSounds) {
    startApp();
    // Stored before the 300 steps below, during which the subject scores are worked out and saved.
    answer(1, 66);   // 37.5 %
    answer(3, 207);  // just under 100 %
    answer(4, 167);  // 100 %
    run("step 300");
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::subjectScore(1)), 37.5f);
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::subjectScore(3)), 207.0f / 208.0f * 100.0f);
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::subjectScore(4)), 100.0f);
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), 1);
    // Discards what has been logged so far, so that the list compared at the end starts with the
    // animation.
    events();

    std::vector<std::string> seen;  // every frame in which some meter changed
    // Starts empty, so frame 301 is recorded in any case.
    std::string last;
    // The last change is due in frame 410 and the counter reaches 111 in frame 411; frame 412
    // shows that it then stands still.
    for (int f = 301; f <= 412; ++f) {
        run("step 1");
        std::string now = meters();
        if (now != last)
            seen.push_back(std::to_string(f) + " " + now);
        last = now;
    }
    auto expected = [](int f, const char* m) { return std::to_string(f) + " " + m; };
    std::vector<std::string> want;
    want.push_back(expected(301, "5/5%/- 0/0%/- 0/0%/- 0/0%/-"));
    // A bar grows by 5 a frame: 10 in frame 302 up to 35 in frame 307. The next step would be 40,
    // so frame 308 sets the score itself, 37.5, and the label cuts it to 37.
    for (int k = 2; k <= 7; ++k) {
        char m[64];
        std::snprintf(m, sizeof m, "%d/%d%%/- 0/0%%/- 0/0%%/- 0/0%%/-", 5 * k, 5 * k);
        want.push_back(expected(300 + k, m));
    }
    want.push_back(expected(308, "37.5/37%/- 0/0%/- 0/0%/- 0/0%/-"));
    char m[96];
    // Meters start 30 frames apart, in frames 301, 331, 361 and 391. The second has no score and
    // changes nothing, so the next change is the third meter's, in frame 361.
    for (int k = 1; k <= 19; ++k) {
        std::snprintf(m, sizeof m, "37.5/37%%/- 0/0%%/- %d/%d%%/- 0/0%%/-", 5 * k, 5 * k);
        want.push_back(expected(360 + k, m));
    }
    // Just under full, the label says 99 and the perfect mark stays hidden.
    std::snprintf(m, sizeof m, "37.5/37%%/- 0/0%%/- %g/99%%/- 0/0%%/-",
                  static_cast<double>(207.0f / 208.0f * 100.0f));
    want.push_back(expected(380, m));
    for (int k = 1; k <= 19; ++k) {
        std::snprintf(m, sizeof m, "37.5/37%%/- 0/0%%/- %g/99%%/- %d/%d%%/-",
                      static_cast<double>(207.0f / 208.0f * 100.0f), 5 * k, 5 * k);
        want.push_back(expected(390 + k, m));
    }
    std::snprintf(m, sizeof m, "37.5/37%%/- 0/0%%/- %g/99%%/- 100/100%%/P",
                  static_cast<double>(207.0f / 208.0f * 100.0f));
    want.push_back(expected(410, m));
    // Comparing whole lists also catches a change in a frame where none is due.
    EXPECT_EQ(seen, want);

    // One sound for each meter that has a score, in its first frame, none for the empty one in
    // frame 331, and the perfect sound only for the full meter.
    EXPECT_EQ(lines(events(), {"effect", "music"}),
              std::vector<std::string>({"301 effect:ScoreBarShow.mp3", "361 effect:ScoreBarShow.mp3",
                                        "391 effect:ScoreBarShow.mp3", "410 effect:PerfectMarkShow.mp3"}));
    EXPECT_FALSE(top()->isUpdateScheduled());
    EXPECT_EQ(top()->frameCounter(), 111);
}

// The fourth meter's turn comes after 3 × 30 frames, in the 91st, and with nothing to fill the
// animation ends there. In the test above, 20 frames of filling put the end at 111.
TEST_F(StartSceneTest, WithNoScoresTheAnimationEndsInItsNinetyFirstFrameSilently) {
    startApp();
    run("step 390");
    EXPECT_TRUE(top()->isUpdateScheduled());
    run("step 1");
    EXPECT_FALSE(top()->isUpdateScheduled());
    EXPECT_EQ(top()->frameCounter(), 91);
    EXPECT_EQ(meters(), "0/0%/- 0/0%/- 0/0%/- 0/0%/-");
    EXPECT_TRUE(lines(events(), {"effect", "music"}).empty());
}

struct ReentryCase {
    bool bgmOff;
    bool musicPlays;
};

class ReentryTest : public StartSceneTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, ReturningSetsTheMetersAtOnceAndPlaysTheOpeningOnceUnlessMusicIsOff) {
    startToTop();
    // Stored after the start screen was first shown, so the meters expected later require the
    // scores to be worked out again on return.
    answer(1, 66);
    answer(4, 167);
    SaveData::saveBool(keys::kBgmOff, GetParam().bgmOff);
    // A fresh start leaves 1 here, so 3 tells a return from a reset.
    SaveData::saveInt(keys::kInterCount, 3);
    run("tap image=btn_setting.png\nwait 1");  // into settings and back through its back button
    ASSERT_NE(screen<Setting>(), nullptr);
    events();
    run("tap image=setting_backBtn_ja.png");
    // Taken before the next step, which moves the frame number on.
    const std::string tapFrame = std::to_string(frame());  // the release, in which the handler runs
    run("step 1");
    ASSERT_NE(screen<StartScene>(), nullptr);
    // After a single step the meters already stand at their final values, and no update is left
    // running.
    EXPECT_EQ(meters(), "37.5/37%/- 0/0%/- 0/0%/- 100/100%/P");
    EXPECT_FALSE(top()->isUpdateScheduled());
    EXPECT_EQ(SaveData::loadInt(keys::kFromMenu), 0);
    EXPECT_EQ(SaveData::loadInt(keys::kInterCount), 3);  // only a fresh start resets it
    std::vector<std::string> want = {tapFrame + " effect:bubble.mp3"};
    if (GetParam().musicPlays)
        want.push_back(tapFrame + " music:Science_app_opening_1.mp3 once");
    // The wait comes before the events are read, so a second start of the music would show up in
    // the list.
    run("wait 2");
    EXPECT_EQ(lines(events(), {"effect", "music"}), want);
}

INSTANTIATE_TEST_SUITE_P(Music, ReentryTest,
                         ::testing::Values(ReentryCase{false, true}, ReentryCase{true, false}));

TEST_F(StartSceneTest, SubjectButtonStoresTheChoiceStopsAnimationAndMusicAndOpensTheMenu) {
    startToTop();
    answer(2, 168);
    // Ten steps leave the animation running, as it lasts at least 91 frames; the stopped update is
    // therefore the button's doing. Tag 102 is the third button, counted from 100, and stores
    // subject 3.
    run("step 10\ntap tag=102");
    EXPECT_FALSE(top()->isUpdateScheduled());
    EXPECT_EQ(SaveData::loadInt(keys::kSelectSubject), 3);
    // Reading the events empties the log, so they are kept for both searches below.
    auto all = events();
    // substr(4) cuts a three-digit frame number and its space, which holds as long as the tap
    // falls before frame 1000.
    EXPECT_EQ(lines(all, {"effect", "music-stop"}).back().substr(4), "music-stop:");
    bool logged = false;
    for (const auto& line : lines(all, {"log"}))
        logged = logged || line.find("log:Tag,102") != std::string::npos;
    EXPECT_TRUE(logged);
    run("wait 1");
    auto* menu = screen<MenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->scrollLayer()->getSelectSubjectNum(), 3);
}

struct LinkCase {
    int tag;
    const char* url;
};

class StoreLinkTest : public StartSceneTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinkTest, OpensTheStorePage) {
    startToTop();
    events();
    run("tap tag=" + std::to_string(GetParam().tag));
    // Sound and link come in the same frame. The number 303 follows from the length of startToTop
    // and of the tap, so a change to either shifts it.
    EXPECT_EQ(lines(events(), {"effect", "url"}),
              std::vector<std::string>({"303 effect:bubble.mp3", std::string("303 url:") + GetParam().url}));
    EXPECT_NE(screen<StartScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, StoreLinkTest,
                         ::testing::Values(LinkCase{1, "market://details?id=com.brevant.android.Lumora"},
                                           LinkCase{2, "market://details?id=com.brevant.android.Tessaly"},
                                           LinkCase{3, "market://details?id=com.brevant.android.Orvine"}));

TEST_F(StartSceneTest, NarrowPhonesShowTheTallBackgroundAtSevenTenthsOfTheScale) {
    startToTop(1170, 2532);
    // The background must stay the first child; if another kind of node came first, the cast would
    // give null and the assertion below would stop the test. The scene keeps ownership of the
    // node.
    auto* background = dynamic_cast<engine::Sprite*>(top()->children().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->imageName(), "topBack_X.png");
    // Comes to about 0.394.
    EXPECT_FLOAT_EQ(background->scale(), 0.7f * 320.0f / 568.0f);  // S still from "topBack.png"
}

}  // namespace
