// Start-up in its order, the launch screen's 5 s counted in running frames, and the cover picture.
#include <algorithm>

#include "app/File.h"
#include "content/AssetFolders.h"
#include "platform/engine/Sprite.h"
#include "screens/top/StartScene.h"
#include "tests/app/AppHarness.h"

namespace {

class StartupTest : public AppHarness {};

// The fixture's default start-up is checked in one go, before any frame is stepped, so these
// values have to be set while the app launches and not by a later screen.
TEST_F(StartupTest, FixesSurfaceMetricsFoldersAndShowsTheLaunchScreen) {
    startApp();
    auto& d = director();
    const engine::SurfaceAttributes& a = d.renderView()->surfaceAttributes();
    // The six values are compared as one list so that a failure prints them all together, in the
    // order red, green, blue, alpha, depth, stencil.
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(d.renderView()->name(), "host");  // the host's view is kept, not renamed
    EXPECT_FALSE(d.showsStats());
    EXPECT_DOUBLE_EQ(d.frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(d.metrics().designResolution().width, 480);
    EXPECT_EQ(d.metrics().designResolution().height, 320);
    EXPECT_EQ(d.metrics().contentScaleFactor(), 2);
    const auto& paths = files::FileUtils::shared().searchPaths();
    // The search list is one entry longer than kAssetFolders. The asset folders follow that first
    // entry in their own order, which is why the comparison starts at begin() + 1.
    ASSERT_EQ(paths.size(), kAssetFolders.size() + 1);
    EXPECT_TRUE(std::equal(kAssetFolders.begin(), kAssetFolders.end(), paths.begin() + 1));
    EXPECT_NE(screen<File>(), nullptr);
    EXPECT_EQ(lines(events(), {"log"}),
              std::vector<std::string>({"0 log:lumoraNativeInit", "0 log:framezsize 1920.000000"}));
}

TEST_F(StartupTest, MakesItsOwnViewWhenTheHostHasNone) {
    // A frame of 0 by 0 stands for a host without a view. The app then has to create one itself,
    // under its own name and windowed.
    startApp(0, 0);
    ASSERT_NE(director().renderView(), nullptr);
    EXPECT_EQ(director().renderView()->name(), "lumora");
    EXPECT_TRUE(director().renderView()->isWindowed());
}

TEST_F(StartupTest, LaunchScreenLastsExactlyFiveSecondsOfFrames) {
    startApp();
    // At 1/60 s a frame, 300 frames make 5 s. The launch screen is still up after the 300th, and
    // frame 301 brings the start screen.
    run("step 300");
    EXPECT_NE(screen<File>(), nullptr);
    run("step 1");
    EXPECT_EQ(frame(), 301);
    EXPECT_NE(screen<StartScene>(), nullptr);
    EXPECT_FALSE(director().isFading());  // replaced without a transition
}

TEST_F(StartupTest, TimeInTheBackgroundDelaysTheStartScreen) {
    startApp();
    // The 500 steps taken in the background do not count: 100 + 200 leaves the frame counter at
    // 300, the last frame of the launch screen.
    run("step 100\nbackground\nstep 500\nforeground\nstep 200");
    EXPECT_EQ(frame(), 300);
    EXPECT_NE(screen<File>(), nullptr);
    run("step 1");
    EXPECT_NE(screen<StartScene>(), nullptr);
    // Only the frame loop stopped: no music was touched.
    EXPECT_TRUE(lines(events(), {"music", "music-stop"}).empty());
}

// One case: the frame size given to the app, then the visible size expected from it in design
// units.
struct Frame {
    float width, height;
    float visibleWidth, visibleHeight;
};

class CoverTest : public AppHarness, public ::testing::WithParamInterface<Frame> {};

TEST_P(CoverTest, LaunchPictureCoversTheVisibleArea) {
    const Frame f = GetParam();
    startApp(f.width, f.height);
    const auto& m = director().metrics();
    EXPECT_FLOAT_EQ(m.visibleSize().width, f.visibleWidth);
    EXPECT_FLOAT_EQ(m.visibleSize().height, f.visibleHeight);
    // The picture is taken as the first child of the launch screen, so adding another child before
    // it breaks this lookup.
    auto* cover = dynamic_cast<engine::Sprite*>(screen<File>()->children().at(0).get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->imageName(), "coverImg-568h.png");
    const engine::Rect box = cover->worldBoundingBox();
    const engine::Vec2 o = m.visibleOrigin();
    constexpr float kSlack = 0.01f;
    // The four edges may fall short of the visible area by at most the slack, which absorbs float
    // rounding. Overlap beyond the edges is allowed.
    EXPECT_LE(box.minX(), o.x + kSlack);
    EXPECT_LE(box.minY(), o.y + kSlack);
    EXPECT_GE(box.maxX(), o.x + m.visibleSize().width - kSlack);
    EXPECT_GE(box.maxY(), o.y + m.visibleSize().height - kSlack);
    // Aspect fill: one axis fits exactly.
    EXPECT_TRUE(std::abs(box.size.width - m.visibleSize().width) < kSlack ||
                std::abs(box.size.height - m.visibleSize().height) < kSlack);
}

// The larger of width / 480 and height / 320 is the scale, and the frame is divided by it. For
// 1080 x 1920 that is max(2.25, 6) = 6, giving 180 x 320; for 1920 x 1080 it is max(4, 3.375) = 4,
// giving 480 x 270.
INSTANTIATE_TEST_SUITE_P(Frames, CoverTest,
                         ::testing::Values(Frame{1080, 1920, 180, 320}, Frame{1920, 1080, 480, 270},
                                           Frame{1170, 2532, 1170.0f / (2532.0f / 320.0f), 320},
                                           Frame{1536, 2048, 240, 320}));

}  // namespace
