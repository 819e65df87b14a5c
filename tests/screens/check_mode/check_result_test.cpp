// The result screen's grade and stored count, the banner calls and interstitial counters around it, and
// the ways out of the check screen.
#include <algorithm>

#include "content/SubjectData.h"
#include "platform/engine/Sprite.h"
#include "screens/common/InterstitialCounters.h"
#include "tests/screens/check_mode/CheckHarness.h"

namespace {

// The columns depend on each other: `score` is `stored` plus one if the last card is remembered,
// and `stored` alone if it is forgotten. A row with 3 and true therefore needs 4.
struct SectionCase {
    int subject;
    int section;  // 0-based in the subject
    int stored;   // the section's count before a run from its last question
    bool rememberLast;
    int score;
    // Names the panel image. In the rows below a full score gets 1, 7 of 10 and 14 of 20 get 2,
    // and 6 of 10 gets 3.
    int grade;
};

class ResultScreen : public CheckHarness, public testing::WithParamInterface<SectionCase> {};

// A run from the section's last question starts from the stored count, so one card decides the score.
TEST_P(ResultScreen, ShowsTheGradeOfTheScoreAndStoresIt) {
    const SectionCase& c = GetParam();
    // positionOfSection() and getQuestionCount() take the section counted from 1, while open()
    // takes it from 0, hence the + 1 here and below.
    const auto position = SubjectData::positionOfSection(c.subject, c.section + 1);
    // The last question is the one before the next section's first: if a section of four starts at
    // n, the next starts at n + 4 and the last is n + 3.
    const int last = SubjectData::create()->getQuestionStartNum(c.subject, position.chapter,
                                                                position.sectionInChapter + 1) -
                     1;
    startToTop();
    // Has to be stored before open() makes the scene, because a run from a chosen question takes
    // its starting score from here.
    SaveData::saveInt(keys::checkSection(c.subject, position.chapter, position.sectionInChapter), c.stored);
    open(c.subject, c.section, last);
    settle();
    // Both branches end the run, but a forgotten card needs the extra tap on next before the
    // result appears.
    if (c.rememberLast) {
        remember();
    } else {
        forget();
        run("wait 1");
        next();
    }
    run("wait 0.4");
    auto* panel = check()->childByTag<engine::Sprite>(DetailScene::kPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->imageName(), "check_back" + std::to_string(c.grade) + ".png");
    EXPECT_EQ(header(DetailScene::kScoreTag), std::to_string(c.score));
    EXPECT_EQ(header(DetailScene::kTotalTag),
              std::to_string(SubjectData::create()->getQuestionCount(c.subject, c.section + 1)));
    // With a forgotten last card the stored value must come out unchanged, neither lost nor
    // counted twice.
    EXPECT_EQ(storedInt(keys::checkSection(c.subject, position.chapter, position.sectionInChapter)), c.score);
}

// The last two rows reach 14 of 20 in both ways, by keeping 14 and by raising 13, and must get the
// same grade.
INSTANTIATE_TEST_SUITE_P(Table, ResultScreen,
                         testing::Values(SectionCase{2, 9, 3, true, 4, 1},     // 4 of 4
                                         SectionCase{1, 3, 7, false, 7, 2},    // 7 of 10
                                         SectionCase{1, 3, 8, false, 8, 2},    // 8 of 10
                                         SectionCase{1, 3, 6, false, 6, 3},    // 6 of 10
                                         SectionCase{3, 0, 14, false, 14, 2},  // 14 of 20
                                         SectionCase{3, 0, 13, true, 14, 2}));

class CheckResultTest : public CheckHarness {
protected:
    // Runs the physics section of four questions to its result screen, forgetting every card.
    void forgetAll() {
        for (int k = 0; k < 4; ++k) {
            // Buttons are locked while a card enters, so forgetting without this wait would be
            // ignored and the loop would fall behind.
            settle();
            forget();
            run("wait 1");
            next();
        }
        run("wait 0.4");
    }
};

TEST_F(CheckResultTest, ALowerScoreOverwritesTheStoredCount) {
    startToTop();
    SaveData::saveInt(keys::checkSection(2, 3, 1), 3);
    // Opened without a chosen question, the run counts from 0 and not from the stored 3, so four
    // forgotten cards end at 0. The stored count is the latest score, not the best one.
    open(2, 9);
    forgetAll();
    EXPECT_EQ(storedInt(keys::checkSection(2, 3, 1)), 0);
}

// The bridge methods called, without their frames: "showAd(true)".
std::vector<std::string> methods(const std::vector<std::string>& hostLines) {
    // Drops everything up to the first colon. A line without one is kept whole, because npos + 1
    // wraps to 0.
    std::vector<std::string> out;
    for (const auto& line : hostLines)
        out.push_back(line.substr(line.find(':') + 1));
    return out;
}

TEST_F(CheckResultTest, BannerCallsFromTheRunToTheResultScreen) {
    startToTop();
    SaveData::saveInt(keys::kSelectSubject, 2);
    SaveData::saveInt(keys::kSelectQuestion, 9);
    // Empties the event log, so that the next check sees only what making the scene causes. open()
    // can't be used here, as it reads the events away itself.
    events();
    director().replaceScene(Navigation::shared().make(Destination::Check), true);
    EXPECT_EQ(methods(lines(events(), {"host"})), std::vector<std::string>({"showAd(true)"}));
    run("step 30");
    forgetAll();
    // Comparing whole vectors fixes the order and the number of the calls, so an additional banner
    // call fails the test too.
    EXPECT_EQ(methods(lines(events(), {"host"})),
              std::vector<std::string>({"showAd(false)", "showAd(true)", "showNewAd(false)"}));
}

struct CounterCase {
    int before;
    bool arranged;
    int after;
};

class ResultCounter : public CheckResultTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(ResultCounter, EveryThirdResultScreenArrangesAnInterstitial) {
    open(2, 9);
    // Set after open() and before the run ends, since reaching the result screen is what steps the
    // counter.
    globalShared::goodCounter = GetParam().before;  // earlier result screens, check or test
    forgetAll();
    EXPECT_EQ(globalShared::goodCounter, GetParam().after);
    auto calls = lines(events(), {"host"});
    const bool prepared = std::find_if(calls.begin(), calls.end(), [](const std::string& l) {
                              return l.find("createInterAd(true)") != std::string::npos;
                          }) != calls.end();
    EXPECT_EQ(prepared, GetParam().arranged);
    // The interstitial is prepared with the result screen but shown later: nothing may come in
    // these 1.5 seconds, and the call must fall in the 0.6 after them.
    run("wait 1.5");
    EXPECT_TRUE(lines(events(), {"host"}).empty());
    run("wait 0.6");
    calls = lines(events(), {"host"});
    EXPECT_EQ(calls.size(), GetParam().arranged ? 1u : 0u);
    if (GetParam().arranged) {
        EXPECT_NE(calls[0].find("showInterAd(true)"), std::string::npos);
    }
}

// The counter goes 0, 1, 2 and back to 0; the step that returns it to 0 is the one that arranges
// the interstitial.
INSTANTIATE_TEST_SUITE_P(Table, ResultCounter,
                         testing::Values(CounterCase{0, false, 1}, CounterCase{1, false, 2},
                                         CounterCase{2, true, 0}));

struct LeaveCase {
    const char* button;
    int before;
    int after;
    const char* interstitial;  // "" for none
};

class Leaving : public CheckResultTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, StepsTheReturnCounter) {
    open(2, 9);
    forgetAll();
    // Written on the result screen, just before leaving, so that `after` shows the effect of this
    // one tap.
    SaveData::saveInt(keys::kInterCount, GetParam().before);
    events();
    run(std::string("tap image=") + GetParam().button);
    EXPECT_EQ(storedInt(keys::kInterCount), GetParam().after);
    const auto calls = lines(events(), {"host"});
    // front() on an empty vector is undefined, so this must stop the test. It also demands a host
    // call from the rows that show no interstitial.
    ASSERT_FALSE(calls.empty());
    const std::string expected = GetParam().interstitial;
    EXPECT_EQ(calls.front().find("showInterAd") != std::string::npos, !expected.empty());
    if (!expected.empty()) {
        EXPECT_NE(calls.front().find(expected), std::string::npos);
    }
}

// A stored 5 shows the interstitial and restarts at 1, not 0. The argument depends on the button:
// true for closing, false for trying again.
INSTANTIATE_TEST_SUITE_P(Table, Leaving,
                         testing::Values(LeaveCase{"btn_closeL.png", 4, 5, ""},
                                         LeaveCase{"btn_closeL.png", 5, 1, "showInterAd(true)"},
                                         LeaveCase{"btn_closeL.png", 2, 3, ""},
                                         LeaveCase{"challenge_again.png", 4, 5, ""},
                                         LeaveCase{"challenge_again.png", 5, 1, "showInterAd(false)"}));

TEST_F(CheckResultTest, TheBackButtonLeavesForTheMenu) {
    open(2, 9);
    settle();
    int made = 0;
    // Replaces the menu's entry in the navigation table with a counting one, which proves both
    // that the button asks for the menu and that it does so once.
    Navigation::shared().set(Destination::Menu, [&made] {
        ++made;
        return engine::Scene::create();
    });
    run("tap image=btn_back2.png");
    EXPECT_EQ(made, 1);
    run("step 40");
    EXPECT_EQ(screen<DetailScene>(), nullptr);
}

TEST_F(CheckResultTest, TheListButtonLeavesForTheListOnceTheBuildHasIt) {
    open(2, 9);
    settle();
    // An empty function leaves the list without a scene to go to, which is the case where the
    // screen has to stay.
    Navigation::shared().set(Destination::List, {});
    run("tap image=btn_check3.png");
    run("step 40");
    ASSERT_NE(check(), nullptr);  // the screen stays, under its touch blocker
    EXPECT_NE(check()->getChildByTag(DetailScene::kBlockerTag), nullptr);
    Navigation::shared().set(Destination::List, [] { return engine::Scene::create(); });
    // Called directly because the touch blocker left by the first attempt lies over the button.
    check()->goList(nullptr);
    run("step 40");
    EXPECT_EQ(screen<DetailScene>(), nullptr);
}

}  // namespace
