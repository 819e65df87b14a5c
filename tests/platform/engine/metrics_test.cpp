// The no-border policy over frames of different shapes.
#include <gtest/gtest.h>

#include "platform/engine/Metrics.h"

using namespace engine;

namespace {

// Checks how a 480 x 320 design area is fitted to frames of different shapes under the no-border
// policy. Each row holds the frame size in pixels, then the expected scale, visible size and
// visible origin in design points.
struct MetricsCase {
    float w, h;
    float scale, vw, vh, ox, oy;
};

class MetricsTable : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(MetricsTable, VisibleArea) {
    const auto& c = GetParam();
    Metrics m;
    m.setFrameSize({c.w, c.h});
    m.setDesignResolution({480, 320}, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(m.scale(), c.scale);
    EXPECT_NEAR(m.visibleSize().width, c.vw, 1e-3);
    EXPECT_NEAR(m.visibleSize().height, c.vh, 1e-3);
    EXPECT_NEAR(m.visibleOrigin().x, c.ox, 1e-3);
    EXPECT_NEAR(m.visibleOrigin().y, c.oy, 1e-3);
    // The frame's corners land on the visible area's corners.
    Vec2 topLeft = m.pixelToPoint({0, 0});
    EXPECT_NEAR(topLeft.x, c.ox, 1e-3);
    // Pixels count down from the top and points count up from the bottom, so pixel row 0 maps to
    // the upper edge of the visible area.
    EXPECT_NEAR(topLeft.y, c.oy + c.vh, 1e-3);
}

// The scale is the larger of w / 480 and h / 320. For 1080 x 1920 that is max(2.25, 6) = 6, so 180
// x 320 points are visible and the cropped width is shared equally: (480 - 180) / 2 = 150.
INSTANTIATE_TEST_SUITE_P(Engine, MetricsTable,
                         ::testing::Values(MetricsCase{1080, 1920, 6, 180, 320, 150, 0},
                                           MetricsCase{1920, 1080, 4, 480, 270, 0, 25},
                                           // 2532 / 320 = 7.9125: V.w = 1170 / 7.9125
                                           MetricsCase{1170, 2532, 7.9125f, 147.8673f, 320, 166.0664f, 0},
                                           MetricsCase{1536, 2048, 6.4f, 240, 320, 120, 0},
                                           MetricsCase{480, 320, 1, 480, 320, 0, 0}));

}  // namespace
