// The question screens' title bar reaches the visible right edge at every judged frame, whatever scale the
// screen lays itself out at.
#include "platform/engine/Layer.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/TitleBar.h"
#include "tests/app/AppHarness.h"

namespace {

struct Frame {
    float width, height, scale;
};

class TitleBarTest : public AppHarness, public ::testing::WithParamInterface<Frame> {};

TEST_P(TitleBarTest, CoversTheTopFromEdgeToEdge) {
    const Frame f = GetParam();
    startToTop(f.width, f.height);
    auto layer = engine::Layer::create();
    engine::Sprite* bar = addTitleBar(*layer, f.scale, 1);
    ASSERT_NE(bar, nullptr);
    const auto area = kit::visibleArea();
    float right = bar->worldBoundingBox().maxX();
    for (const auto& child : layer->children())
        right = std::max(right, child->worldBoundingBox().maxX());
    EXPECT_GE(right, area.right() - 0.01f);
    EXPECT_NEAR(bar->worldBoundingBox().maxY(), area.top(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Frames, TitleBarTest,
                         ::testing::Values(Frame{1080, 1920, 0.5634f}, Frame{1170, 2532, 0.46f},
                                           Frame{1536, 2048, 0.5634f}));

}  // namespace
