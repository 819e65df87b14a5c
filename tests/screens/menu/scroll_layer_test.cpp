// The chapter list: meters and labels from the stored counts, the recommendation milestones, the section
// reset through the dialog, and the selections its buttons hand to the two modes.
#include <map>
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "screens/common/ModalLayer.h"
#include "screens/common/Navigation.h"

namespace {

// Checks the chapter list inside the running menu, from stored counts to what the rows show and
// from button taps back to stored records. Counts are saved before openMenu, because the meters,
// marks and the recommendation window are worked out from them as the menu comes up. Buttons are
// reached by a base tag plus the zero-based row, so 7002 is the reset button of row 2. The advice
// is stored as closed wherever the list is to be tapped, since its open window blocks touches.
class ScrollLayerTest : public MenuHarness {
protected:
    // The open confirmation dialog, or null.
    static ModalLayer* dialog() {
        // The dialog is looked up by type among the menu's direct children, so one that was
        // dismissed is still found until the frame's end takes it out.
        for (const auto& child : menu()->children()) {
            if (auto* d = dynamic_cast<ModalLayer*>(child.get()))
                return d;
        }
        return nullptr;
    }
};

struct MeterCase {
    const char* name;
    int g;  // biology row: 0 is 1-1 (16 questions), 1 is 1-2 (12), 3 is 1-4 (10)
    // Here and for the test count, -1 means that no record is written at all, which differs from a
    // stored 0.
    int check;
    int test;
    const char* row;  // what the row shows
    float checkPercent;
    float testPercent;
};

class MetersFromStoredCounts : public ScrollLayerTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(MetersFromStoredCounts, ShowTheTruncatedPercentageAndTheMarkOnlyWhenBothAreFull) {
    const MeterCase& c = GetParam();
    // Row and section differ by one, and chapter 1 is fixed, so a case may name only rows of the
    // first chapter.
    const auto [chapter, section] = std::pair{1, c.g + 1};
    if (c.check >= 0)
        SaveData::saveInt(keys::checkSection(1, chapter, section), c.check);
    if (c.test >= 0)
        SaveData::saveInt(keys::testSection(1, chapter, section), c.test);
    openMenu(1);
    EXPECT_EQ(row(c.g), c.row);
    // The meter keeps the fraction that the label drops: 7 of 12 is 58.333 on the meter and "58%"
    // in the row, 15 of 16 is 93.75 and "93%".
    EXPECT_NEAR(meter(ScrollLayer::kCheckMeterTag + c.g), c.checkPercent, 1e-3);
    EXPECT_NEAR(meter(ScrollLayer::kTestMeterTag + c.g), c.testPercent, 1e-3);
    // Every other row has no records.
    for (int g = 0; g < 15; ++g) {
        // A count stored under the wrong section, or read for the wrong row, would show up in one
        // of these others.
        if (g != c.g) {
            EXPECT_EQ(row(g), "0%/0%/-") << "row " << g;
        }
    }
}

// The last case has 13 of 12: the percentage is not capped at 100, and the mark stays away because
// the counts are above full and not equal to it.
INSTANTIATE_TEST_SUITE_P(Biology, MetersFromStoredCounts,
                         ::testing::Values(MeterCase{"NoRecords", 0, -1, -1, "0%/0%/-", 0, 0},
                                           MeterCase{"SevenOfTwelve", 1, 7, 7, "58%/58%/-", 58.333f, 58.333f},
                                           MeterCase{"SixOfTen", 3, 0, 6, "0%/60%/-", 0, 60},
                                           MeterCase{"FullCheckAndTest", 0, 16, 16, "100%/100%/M", 100, 100},
                                           MeterCase{"FullCheckOnly", 0, 16, 15, "100%/93%/-", 100, 93.75f},
                                           MeterCase{"AboveTheQuestionCount", 1, 13, 13, "108%/108%/-",
                                                     108.333f, 108.333f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Stores `count` correct answers for each of the first `sections` biology sections (each then passes).
void passSections(int sections, int count = 20) {
    // Sections are numbered from 1 through the whole subject, and positionOfSection turns that
    // number into chapter and section for the key. The default count of 20 reaches 60 % in a
    // section of up to 33 questions (20 of 33 is 60.6 %).
    for (int g = 0; g < sections; ++g) {
        const auto at = SubjectData::positionOfSection(1, g + 1);
        SaveData::saveInt(keys::testSection(1, at.chapter, at.sectionInChapter), count);
    }
}

// Each case gives the two "already shown" flags before the visit and what they must be after it,
// with whether the window opens in between.
struct MilestoneCase {
    const char* name;
    int passed;
    bool flag1Before;
    bool flag2Before;
    bool opens;
    bool flag1After;
    bool flag2After;
};

class RecommendationMilestones : public ScrollLayerTest,
                                 public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(RecommendationMilestones, OpenOnceWhenTheMenuFirstShowsWithTheBannerHiddenUntilClosed) {
    const MilestoneCase& c = GetParam();
    SaveData::saveInt(keys::hideAdvice(1), 1);
    passSections(c.passed);
    // A false flag is left unwritten, so these cases also cover records that do not exist yet.
    if (c.flag1Before)
        SaveData::saveBool(keys::kAppearRecomend1, true);
    if (c.flag2Before)
        SaveData::saveBool(keys::kAppearRecomend2, true);
    startToTop();
    events();
    openMenu(1);
    EXPECT_EQ(SaveData::loadBool(keys::kAppearRecomend1), c.flag1After);
    EXPECT_EQ(SaveData::loadBool(keys::kAppearRecomend2), c.flag2After);
    // Window, close button, touch blocker and dim layer belong together: if one were missing, the
    // list could be tapped behind the window or the window could not be closed.
    EXPECT_EQ(menu()->recommendWindow()->isVisible(), c.opens);
    EXPECT_EQ(menu()->recommendCloseButton()->isVisible(), c.opens);
    EXPECT_EQ(menu()->touchBlocker()->isVisible(), c.opens);
    EXPECT_EQ(menu()->getChildByTag(MenuScene::kDimTag) != nullptr, c.opens);
    std::vector<std::string> banner;
    for (const auto& line : lines(events(), {"host"}))
        banner.push_back(line.substr(line.find(' ') + 1));
    if (!c.opens) {
        EXPECT_EQ(banner, std::vector<std::string>{"host:showAd(true)"});
        return;
    }
    // The order matters: the menu asks for the banner first and the window then hides it.
    // Reversed, the banner would lie over the open window.
    EXPECT_EQ(banner, (std::vector<std::string>{"host:showAd(true)", "host:showAd(false)"}));
    // The advice's close button has the same image; with the advice stored as closed, the visible
    // one is the recommendation's.
    run("tap image=btn_advice_close.png\nstep 2");
    EXPECT_FALSE(menu()->recommendWindow()->isVisible());
    EXPECT_FALSE(menu()->touchBlocker()->isVisible());
    run("step 1");  // the dim layer goes at the end of the frame it was removed in
    EXPECT_EQ(menu()->getChildByTag(MenuScene::kDimTag), nullptr);
    const auto shown = lines(events(), {"host"});
    ASSERT_FALSE(shown.empty());
    // Closing must give the banner back, so the last host call is the one that counts.
    EXPECT_EQ(shown.back().substr(shown.back().find(' ') + 1), "host:showAd(true)");
    // A later visit with the same count opens nothing.
    backToTop();
    // The flag set on the first visit is what keeps the window shut now, as the number of passed
    // sections is still the same.
    openMenu(1);
    EXPECT_FALSE(menu()->recommendWindow()->isVisible());
}

// The window opens at exactly 3 and exactly 10. With 4 passed and no flag set it stays closed and
// sets no flag, so the test is for equality and not for "at least".
INSTANTIATE_TEST_SUITE_P(Counts, RecommendationMilestones,
                         ::testing::Values(MilestoneCase{"ThreeFirst", 3, false, false, true, true, false},
                                           MilestoneCase{"ThreeAgain", 3, true, false, false, true, false},
                                           MilestoneCase{"Four", 4, false, false, false, false, false},
                                           MilestoneCase{"TenFirst", 10, true, false, true, true, true},
                                           MilestoneCase{"TenAgain", 10, true, true, false, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollLayerTest, ExactlySixtyPercentPassesAndLessDoesNot) {
    // 7 of 12 twice (58 %) do not pass; 6 of 10 (60 %), 6 of 6 and 13 of 13 do: exactly three passed.
    SaveData::saveInt(keys::hideAdvice(1), 1);
    // The window opens at exactly three, which makes it a check from both sides: if 58 % passed
    // there would be five, and if 60 % failed there would be two.
    SaveData::saveInt(keys::testSection(1, 1, 2), 7);
    SaveData::saveInt(keys::testSection(1, 1, 3), 7);
    SaveData::saveInt(keys::testSection(1, 1, 4), 6);
    SaveData::saveInt(keys::testSection(1, 2, 1), 6);
    SaveData::saveInt(keys::testSection(1, 2, 2), 13);
    openMenu(1);
    EXPECT_EQ(label(ScrollLayer::kTestLabelTag + 3), "60%");
    EXPECT_TRUE(SaveData::loadBool(keys::kAppearRecomend1));
    EXPECT_TRUE(menu()->recommendWindow()->isVisible());
}

// Every per-question key of all physics questions and every physics section count, all "done".
void seedPhysics() {
    // Question numbers run from 1 through the whole subject, not per section. All values are
    // non-zero, so a key that a reset clears can be told from one it leaves.
    for (int n = 1; n <= SubjectData::questionTotal(2); ++n) {
        SaveData::saveBool(keys::check(2, n), true);
        SaveData::saveInt(keys::checkCount(2, n), 3);
        SaveData::saveBool(keys::test(2, n), true);
        SaveData::saveInt(keys::testCount(2, n), 2);
    }
    for (int k = 1; k <= 14; ++k) {
        const auto at = SubjectData::positionOfSection(2, k);
        const int n = SubjectData::create()->getQuestionCount(2, k);
        // Storing the section's own question count makes both meters exactly full, which the mark
        // needs.
        SaveData::saveInt(keys::checkSection(2, at.chapter, at.sectionInChapter), n);
        SaveData::saveInt(keys::testSection(2, at.chapter, at.sectionInChapter), n);
    }
    // Question 25 is in the section that gets reset, so a reset that mixed up the subjects would
    // change this record.
    SaveData::saveBool(keys::check(1, 25), true);  // the same id in another subject
    SaveData::saveInt(keys::hideAdvice(2), 1);
}

TEST_F(ScrollLayerTest, ResetAfterYesClearsExactlyTheSectionsKeysAndItsRowAtOnce) {
    seedPhysics();
    openMenu(2);
    ASSERT_EQ(row(2), "100%/100%/M");
    // Taken once the menu is up, so that records written while opening it are not counted as the
    // reset's work.
    const auto before = records();
    run("tap tag=7002");
    EXPECT_EQ(list()->resetTag(), 7002);
    ASSERT_NE(dialog(), nullptr);
    run("tap image=btn_yes_ja.png");
    // Physics chapter 1 section 3 holds questions 25 to 43.
    auto expected = before;
    // These 19 questions have four keys each, and with the two section counts 78 records change.
    // They are set to false or 0 and stay in the store, so a reset that erased them would fail the
    // comparison.
    for (int q = 25; q <= 43; ++q) {
        expected[keys::check(2, q)] = false;
        expected[keys::checkCount(2, q)] = 0;
        expected[keys::test(2, q)] = false;
        expected[keys::testCount(2, q)] = 0;
    }
    expected[keys::checkSection(2, 1, 3)] = 0;
    expected[keys::testSection(2, 1, 3)] = 0;
    // Comparing the whole store also catches a record changed outside the section, which a check
    // of the listed keys would miss.
    EXPECT_TRUE(records() == expected);
    for (const auto& [key, value] : records()) {
        // Names the keys that differ, since the comparison above says only that something does. A
        // key that is not expected at all makes at() throw.
        if (!(expected.at(key) == value))
            ADD_FAILURE() << key;
    }
    // The menu has not been reopened: the row itself must be refreshed, and its neighbours must
    // keep their full meters and marks.
    EXPECT_EQ(row(2), "0%/0%/-");
    EXPECT_EQ(meter(ScrollLayer::kCheckMeterTag + 2), 0.0f);
    EXPECT_EQ(meter(ScrollLayer::kTestMeterTag + 2), 0.0f);
    EXPECT_EQ(row(1), "100%/100%/M");
    EXPECT_EQ(row(3), "100%/100%/M");
}

TEST_F(ScrollLayerTest, APressedResetButtonIsRememberedAndTheDialogOpensOnRelease) {
    seedPhysics();
    openMenu(2);
    auto* reset = list()->childByTag<engine::Button>(ScrollLayer::kResetButtonTag + 2);
    const auto box = reset->worldBoundingBox();
    const std::string at = std::to_string(box.origin.x + box.size.width / 2) + " " +
                           std::to_string(box.origin.y + box.size.height / 2);
    // The finger stays down for three frames. The press alone stores the tag, and the dialog has
    // to wait for the release at the same place.
    run("down " + at + "\nstep 3");
    EXPECT_EQ(list()->resetTag(), 7002);
    EXPECT_EQ(dialog(), nullptr);
    run("up " + at + "\nstep 1");
    EXPECT_NE(dialog(), nullptr);
}

class ResetDeclined : public ScrollLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResetDeclined, ChangesNothing) {
    seedPhysics();
    openMenu(2);
    // Both ways out of the dialog, the "no" button and the close button, must leave the store
    // equal to this copy.
    const auto before = records();
    run("tap tag=7002");
    run(std::string("tap image=") + GetParam() + "\nstep 2");
    EXPECT_TRUE(records() == before);
    EXPECT_EQ(row(2), "100%/100%/M");
    // The dismissed dialog needs this further frame before it is gone from the menu's children.
    run("step 1");
    EXPECT_EQ(dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetDeclined, ::testing::Values("btn_no_ja.png", "btn_modalclose.png"),
                         [](const auto& p) {
                             // Test names may not contain dots, so a word is made from the image
                             // name: the two letters after "btn_" are "no" in one and "mo" in the
                             // other.
                             return std::string(p.param).substr(4, 2) == "no" ? "No" : "Close";
                         });

struct SelectionCase {
    const char* name;
    int tag;
    // The records the tap must leave behind for the next screen, by their literal key names.
    std::map<std::string, int> stored;
    bool musicStops;
};

class SelectionsForTheModes : public ScrollLayerTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionsForTheModes, AreStoredWithTheBannerHiddenBeforeLeaving) {
    const SelectionCase& c = GetParam();
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    // The modes' screens may or may not be in this build: the list's part is the same.
    Navigation::shared().set(Destination::Check, {});
    // Emptied so that the menu stays after the tap and its position and records can be compared.
    Navigation::shared().set(Destination::Test, {});
    const float at = scrolled();
    // Drops the showAd(true) of the menu's opening; the one host call left below is then the tap's
    // own.
    events();
    run("tap tag=" + std::to_string(c.tag));
    for (const auto& [key, value] : c.stored)
        EXPECT_EQ(SaveData::loadInt(key), value) << key;
    EXPECT_TRUE(SaveData::loadBool(keys::enterDetail(1)));
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::scrollPosi(1)), at);
    const auto all = events();
    const auto sounds = lines(all, {"effect", "music-stop"});
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().substr(sounds.front().find(' ') + 1), "effect:bubble.mp3");
    // The last sound tells the two modes apart: leaving for the test stops the music, leaving for
    // the check lets it play on.
    EXPECT_EQ(sounds.back().find("music-stop") != std::string::npos, c.musicStops);
    const auto host = lines(all, {"host"});
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0].substr(host[0].find(' ') + 1), "host:showAd(false)");
    int backdrops = 0;
    for (const auto& line : lines(all, {"log"}))
        backdrops += line.find("adBack shouldbe showed up Scroll") != std::string::npos;
    EXPECT_EQ(backdrops, 1);
}

// Both buttons are in row 4, the fifth section of biology. The test button stores it as section 5,
// chapter 2, section 1 of that chapter; the check button stores the zero-based row, 4, and resets
// selectNum to 0.
INSTANTIATE_TEST_SUITE_P(
    BiologyChapter2Section1, SelectionsForTheModes,
    ::testing::Values(SelectionCase{"Test",
                                    5004,
                                    {{"selectTitleNum", 5}, {"selectSection", 2}, {"selectQuestion", 1}},
                                    true},
                      SelectionCase{"Check", 2004, {{"selectQuestion", 4}, {"selectNum", 0}}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollLayerTest, ADragThatStartsOnAButtonScrollsTheListAndOpensNothing) {
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    const float top = scrolled();
    auto* check = list()->childByTag<engine::Button>(ScrollLayer::kCheckButtonTag + 1);
    const auto box = check->worldBoundingBox();
    const float x = box.origin.x + box.size.width / 2, y = box.origin.y + box.size.height / 2;
    events();
    // Starts at the middle of row 1's check button and moves 40 points up in 8 steps, so the press
    // begins as a tap would and then turns into a scroll.
    run("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
        std::to_string(y + 40) + " 8\nstep 2");
    // One point of slack below the 40 and no upper limit, as the list may run on after the
    // release.
    EXPECT_GT(scrolled(), top + 39);
    EXPECT_FALSE(SaveData::loadBool(keys::enterDetail(1)));
    EXPECT_TRUE(lines(events(), {"effect"}).empty());
    // The button was pressed at the start of the drag; once the list takes over the touch, it must
    // not stay drawn as pressed.
    EXPECT_FALSE(check->isHighlighted());
}

}  // namespace
