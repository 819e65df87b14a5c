// The menu scene: the advice window across visits, the saved scroll position, the banner, the music and the
// ways back to the top screen and on to the weak-point list.
#include <string>
#include <vector>

#include "MenuHarness.h"
#include "content/SubjectData.h"
#include "screens/common/Navigation.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/top/StartScene.h"

namespace {

// Runs the whole app to a subject's menu and checks what the menu shows, stores and asks of the
// host. A test usually seeds the saved records first, because the menu takes its state from them
// when it is built, then opens the menu, taps or drags, and reads nodes, records and recorded
// events. Calling events() before an action drops what was recorded earlier, so the counts after
// it belong to that action. Where a button would leave the menu, its destination is emptied so
// that the menu stays readable.
class MenuSceneTest : public MenuHarness {
protected:
    // "window scale/close/open/blocker": "open" or "closed" when the four agree, else what they are.
    static std::string advice() {
        MenuScene* m = menu();
        const bool shown = m->adviceWindow()->scale() > 0;
        // The window's scale decides, and the other three must fit it: close button and blocker
        // visible with the window, open button visible without it. A window already growing while
        // its close button is still hidden therefore gives "mixed".
        const bool agree = m->adviceCloseButton()->isVisible() == shown &&
                           m->adviceOpenButton()->isVisible() != shown &&
                           m->touchBlocker()->isVisible() == shown;
        if (!agree)
            return "mixed";
        return shown ? "open" : "closed";
    }
};

TEST_F(MenuSceneTest, TheAdviceIsOpenOnTheFirstVisitAndItsClosedStateIsKeptAcrossVisits) {
    openMenu(1);
    EXPECT_EQ(advice(), "open");
    // advice() accepts a scale above zero, so the full size is checked separately.
    EXPECT_FLOAT_EQ(menu()->adviceWindow()->scale(), coverScale("menuBack.png"));
    run("tap image=btn_advice_close.png");
    EXPECT_EQ(advice(), "closed");
    // The record holds 1 for hidden; subject 1's next visit reads it and starts closed.
    EXPECT_EQ(SaveData::loadInt(keys::hideAdvice(1)), 1);
    backToTop();
    openMenu(1);
    EXPECT_EQ(advice(), "closed");
    // Another subject keeps its own state.
    backToTop();
    // The key carries the subject number, so subject 2 has no record yet and opens its advice as
    // on a first visit.
    openMenu(2);
    EXPECT_EQ(advice(), "open");
}

TEST_F(MenuSceneTest, ReopeningTheAdviceStoresZeroGrowsItAndShowsItsCloseButtonLater) {
    // Starts the menu with the advice closed, which is the state in which the open button can be
    // tapped.
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    events();
    run("tap image=btn_advice.png");
    EXPECT_EQ(SaveData::loadInt(keys::hideAdvice(1)), 0);
    // The parts are checked one by one here because advice() has no word for the moment between
    // closed and open.
    EXPECT_FALSE(menu()->adviceOpenButton()->isVisible());
    EXPECT_TRUE(menu()->touchBlocker()->isVisible());
    EXPECT_FALSE(menu()->adviceCloseButton()->isVisible());
    // After 0.1 s the window has its full size but no close button yet; 0.2 s later the button is
    // there too.
    run("wait 0.1");
    EXPECT_FLOAT_EQ(menu()->adviceWindow()->scale(), coverScale("menuBack.png"));
    EXPECT_FALSE(menu()->adviceCloseButton()->isVisible());
    run("wait 0.2");
    EXPECT_EQ(advice(), "open");
    EXPECT_EQ(lines(events(), {"effect"}).size(), 1u);
    backToTop();
    openMenu(1);
    EXPECT_EQ(advice(), "open");
}

TEST_F(MenuSceneTest, WhileTheAdviceIsOpenTheListTakesNoTaps) {
    openMenu(1);
    // Tag 2000 is the check button of the list's first row. Had the tap reached it, enterDetail_1
    // would now be true.
    run("tap tag=2000");
    EXPECT_FALSE(SaveData::loadBool(keys::enterDetail(1)));
}

struct PositionCase {
    const char* name;
    bool entered;  // "enterDetail_1"
    float saved;   // "scrollPosi_1"
    float shown;   // the container's y once the menu is up (biology: -525.07 at the top)
};

class ScrollPositionOnEntry : public MenuSceneTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScrollPositionOnEntry, IsRestoredOnlyAfterAModeWasEnteredFromTheList) {
    const PositionCase& c = GetParam();
    // Both records must be in place before openMenu, since the position is restored while the menu
    // is being set up.
    SaveData::saveBool(keys::enterDetail(1), c.entered);
    SaveData::saveFloat(keys::scrollPosi(1), c.saved);
    openMenu(1);
    EXPECT_NEAR(scrolled(), c.shown, 0.01);
}

// The same saved -200 is ignored without the entered flag, leaving the list at -525.07, and used
// with it. A saved 90 lies past the end at 0, so the list is held at 0.
INSTANTIATE_TEST_SUITE_P(Records, ScrollPositionOnEntry,
                         ::testing::Values(PositionCase{"NeverEntered", false, -200, -525.07f},
                                           PositionCase{"Entered", true, -200, -200},
                                           PositionCase{"EnteredOutOfRangeIsHeldAtTheEnd", true, 90, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuSceneTest, EnteringAModeSavesThePositionThatTheNextVisitRestores) {
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    // With no check screen to go to, the tap on a check button still stores its records and leaves
    // the menu up, so the back button can be used next.
    Navigation::shared().set(Destination::Check, {});
    // The finger moves 100 points up, from 60 to 160, which takes the list from -525.07 to
    // -425.07. The twelve still frames before the release let the momentum die; without them the
    // list would run on.
    run("down 240 60\nstep 1\nmove 240 160\nstep 12\nup 240 160\nstep 2");
    const float at = scrolled();
    ASSERT_NEAR(at, -425.07f, 0.01);
    // This tap is what sets the entered flag. Going back alone stores the position but not the
    // flag, and the next visit would then ignore it.
    run("tap tag=2004");
    backToTop();
    openMenu(1);
    EXPECT_FLOAT_EQ(scrolled(), at);
}

class MenuMusic : public MenuSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuMusic, LoopsUnlessTheLearnerSwitchedItOff) {
    // The parameter is the "off" record itself: true must give silence, false one looping track.
    SaveData::saveBool(keys::kBgmOff, GetParam());
    // Started here and not by openMenu, so that the events of the top screen can be dropped before
    // the menu opens.
    startToTop();
    events();
    openMenu(1);
    const auto music = lines(events(), {"music"});
    if (GetParam()) {
        EXPECT_TRUE(music.empty());
    } else {
        ASSERT_EQ(music.size(), 1u);
        // The text up to the first space is cut off, so the comparison rests on the event alone.
        EXPECT_EQ(music[0].substr(music[0].find(' ') + 1), "music:menu.mp3 loop");
    }
}

INSTANTIATE_TEST_SUITE_P(BgmOff, MenuMusic, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Off" : "On"; });

TEST_F(MenuSceneTest, TheMenuShowsTheBannerOverItsBackdrop) {
    startToTop();
    events();
    openMenu(1);
    const auto all = events();
    const auto host = lines(all, {"host"});
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0].substr(host[0].find(' ') + 1), "host:showAd(true)");
    int backdrops = 0;
    // Other log lines may be recorded as well, so the matching ones are counted and not the whole
    // list.
    for (const auto& line : lines(all, {"log"}))
        backdrops += line.find("adBack shouldbe showed up MenuScene") != std::string::npos;
    EXPECT_EQ(backdrops, 1);
}

TEST_F(MenuSceneTest, TheBackButtonSavesThePositionHidesTheBannerAndReturnsToTheTop) {
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    const float at = scrolled();
    events();
    run("tap image=btn_back2.png");
    // Read right after the tap, before the fade is waited for: the position is stored on leaving,
    // not when the scene is torn down.
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::scrollPosi(1)), at);
    const auto all = events();
    EXPECT_EQ(lines(all, {"effect"}).size(), 1u);
    const auto host = lines(all, {"host"});
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0].substr(host[0].find(' ') + 1), "host:showAd(false)");
    run("wait 1");
    ASSERT_NE(screen<StartScene>(), nullptr);
    // Entered as a return: the top screen sets its meters at once instead of animating them.
    EXPECT_FALSE(screen<StartScene>()->isUpdateScheduled());
}

TEST_F(MenuSceneTest, TheListButtonSavesThePositionAndLeavesTheBannerAlone) {
    SaveData::saveInt(keys::hideAdvice(1), 1);
    openMenu(1);
    Navigation::shared().set(Destination::List, {});
    // Moves the list by 40 points first, so that the stored value has to be the current position
    // and not the one the menu opened with.
    run("down 240 60\nstep 1\nmove 240 100\nstep 12\nup 240 100\nstep 2");
    events();
    run("tap image=btn_check3.png");
    EXPECT_FLOAT_EQ(SaveData::loadFloat(keys::scrollPosi(1)), scrolled());
    const auto all = events();
    EXPECT_EQ(lines(all, {"effect"}).size(), 1u);
    // Unlike the back button, which hides the banner, this one must make no host call at all.
    EXPECT_TRUE(lines(all, {"host"}).empty());
}

TEST_F(MenuSceneTest, AnUnknownSubjectGivesAnEmptyListAndNoCrash) {
    startToTop();
    // No button leads to subject 9, so its number is written to the record and the scene is built
    // directly, without being run.
    SaveData::saveInt(keys::kSelectSubject, 9);
    auto scene = MenuScene::createScene();
    ASSERT_NE(scene, nullptr);
    // The menu layer is the scene's first child; the screen readers cannot be used because the top
    // screen is still the running one.
    auto* shown = dynamic_cast<MenuScene*>(scene->children().front().get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->scrollLayer()->children().empty());
    EXPECT_TRUE(shown->scrollLayer()->questionId().empty());
}

// A frame size and a subject for the menu's fit.
struct FitCase {
    const char* name;
    float width, height;
    int subject;
};

class MenuFit : public MenuSceneTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(MenuFit, HeadersStayOnScreenAndTheCharacterIsDrawnBehindTheCards) {
    const FitCase& c = GetParam();
    SaveData::saveInt(keys::hideAdvice(c.subject), 1);
    // The frame size has to be given here: openMenu starts the app with the default size if it is
    // not running yet.
    startToTop(c.width, c.height);
    openMenu(c.subject);
    const auto [origin, visible] = kit::visibleArea();
    int headers = 0, character = -1, firstCard = -1, order = 0;
    for (auto* node : findAll([](engine::Node& n) { return dynamic_cast<engine::Sprite*>(&n) != nullptr; })) {
        const std::string& image = static_cast<engine::Sprite*>(node)->imageName();
        if (image == "category2.png") {
            ++headers;
            const engine::Rect box = node->worldBoundingBox();
            EXPECT_GE(box.minX(), origin.x) << "header " << headers;
            EXPECT_LE(box.maxX(), origin.x + visible.width) << "header " << headers;
        }
        // The character keeps the place of its last sprite and the card that of its first, so the
        // comparison at the end covers all sprites of the character.
        if (image.rfind("menu_chara", 0) == 0)
            character = order;
        if (image.rfind("card", 0) == 0 && firstCard < 0)
            firstCard = order;
        ++order;
    }
    // Also guards the loop: with no header found, its edge checks would pass without having tested
    // anything.
    EXPECT_EQ(headers, SubjectData::create()->getTitleCount(c.subject));
    // A missing character would keep -1 and so count as "before the first card"; both must be
    // found before they are compared.
    ASSERT_GE(character, 0);
    ASSERT_GE(firstCard, 0);
    EXPECT_LT(character, firstCard);
}

// The frames differ in width to height: about 0.56, 0.46 and 0.75, so the fit is tried on a
// narrow, a middle and a wide screen.
INSTANTIATE_TEST_SUITE_P(Table, MenuFit,
                         ::testing::Values(FitCase{"phoneBiology", 1080, 1920, 1},
                                           FitCase{"tallPhoneBiology", 1170, 2532, 1},
                                           FitCase{"tallPhoneEarthScience", 1170, 2532, 4},
                                           FitCase{"tabletChemistry", 1536, 2048, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
