// The information screen: the report page over HTTPS, the way back, and the close button's scale.
#include "content/Keys.h"
#include "content/SaveData.h"
#include "screens/settings/InfoScene.h"
#include "screens/top/StartScene.h"
#include "tests/app/AppHarness.h"

namespace {

// Drives the information screen with scripted taps and compares the logged sounds, link and music
// with exact lines that carry the frame number. The screen tests go through openInfo, which enters
// from the top screen and then empties the event log, so a comparison sees only what its own tap
// caused. The scale rule is tested apart, by calling the static function without an app.
class InfoSceneTest : public AppHarness {
protected:
    void openInfo() {
        startToTop();
        run("tap image=icon-info.png\nwait 1");
        ASSERT_NE(screen<InfoScene>(), nullptr);
        events();
    }
};

TEST_F(InfoSceneTest, ReportButtonOpensTheErrorReportPageOverHttps) {
    openInfo();
    run("tap image=btn_report.png");
    EXPECT_EQ(lines(events(), {"effect", "url"}),
              std::vector<std::string>(
                  {"365 effect:bubble.mp3",
                   "365 url:https://lumora.example/errorReport.html?app=com.brevant.android.Lumora&ver="}));
}

TEST_F(InfoSceneTest, CloseReturnsToTheTopScreenAsAReturn) {
    openInfo();
    run("tap image=btn_close3.png\nstep 1");
    ASSERT_NE(screen<StartScene>(), nullptr);
    EXPECT_EQ(SaveData::loadInt(keys::kFromMenu), 0);  // stored 1, then read back by the start screen
    EXPECT_EQ(
        lines(events(), {"effect", "music"}),
        std::vector<std::string>({"365 effect:bubble.mp3", "365 music:Science_app_opening_1.mp3 once"}));
}

TEST_F(InfoSceneTest, CloseButtonIsDrawnSmallerButPlacedAtTheScreenScale) {
    openInfo();
    auto closes = findAll(
        [](engine::Node& n) { return n.typeName() == "MenuItemImage" && n.contentSize().width == 60; });
    ASSERT_EQ(closes.size(), 1u);
    const float s = 320.0f / 568.0f;
    EXPECT_FLOAT_EQ(closes[0]->scale(), s - 0.2f);
    // The centre is placed with the full scale s, about 0.563, although the button is drawn at
    // about 0.363: 150 + 60 * s / 2 is near 166.9.
    EXPECT_FLOAT_EQ(closes[0]->position().x, 150 + 60 * s / 2);
    EXPECT_FLOAT_EQ(closes[0]->position().y, 320 - 60 * s / 2 - s * 5);
}

// 0.2 is taken off only above 0.2: 0.75 gives 0.55, but 0.2 stays, since subtracting would leave a
// size of zero.
TEST(InfoSceneScale, CloseButtonKeepsTheScreenScaleAtOrBelowOneFifth) {
    EXPECT_FLOAT_EQ(InfoScene::closeButtonScale(1.0f), 0.8f);
    EXPECT_FLOAT_EQ(InfoScene::closeButtonScale(0.75f), 0.55f);
    EXPECT_FLOAT_EQ(InfoScene::closeButtonScale(0.2f), 0.2f);
    EXPECT_FLOAT_EQ(InfoScene::closeButtonScale(0.1f), 0.1f);
}

}  // namespace
