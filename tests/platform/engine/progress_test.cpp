// Bar progress displays: the shown part of the sprite for each midpoint, change rate and percentage, and
// the quad it draws from the matching part of the image.
#include <gtest/gtest.h>

#include <variant>

#include "EngineFixture.h"
#include "platform/engine/ProgressBar.h"
#include "tests/platform/media/AssetDir.h"

using namespace engine;

namespace {

// Checks a bar that reveals part of a sprite, first as a table of rectangles and then through the
// draw list. On each axis the shown fraction is 1 - rate + rate * percent, and the midpoint
// decides how the hidden remainder is split between the two sides. For 40 percent from the right
// of a 50 point box the width is 20 and the left edge is 1 * (50 - 20) = 30. An axis with rate 0
// stays fully shown.
struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percent;
    Rect shown;  // in the 50 x 20 point box
};

// The rectangles come from float arithmetic, so they are compared within a small tolerance and not
// for equality.
void expectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-4);
    EXPECT_NEAR(got.minY(), want.minY(), 1e-4);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-4);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-4);
}

class ProgressBarShown : public EngineFixture, public ::testing::WithParamInterface<BarCase> {
protected:
    testing_support::AssetDir assets;
};

}  // namespace

TEST_P(ProgressBarShown, CoversTheShareOfTheBox) {
    assets.writePng("meter.png", 100, 40, 0xFF0000FF);
    auto bar = ProgressBar::create(Sprite::create("meter.png"));
    ASSERT_TRUE(bar);
    // The 100 x 40 pixel image measures 50 x 20 points, two pixels to a point; the table's
    // rectangles are in these points.
    EXPECT_EQ(bar->contentSize(), Size(50, 20));
    bar->setMidpoint(GetParam().midpoint);
    bar->setBarChangeRate(GetParam().rate);
    bar->setPercentage(GetParam().percent);
    expectNear(bar->shownRect(), GetParam().shown);
}

// The last argument turns each case's name into the test's name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressBarShown,
    ::testing::Values(BarCase{"fromTheLeftEmpty", {0, 0}, {1, 0}, 0, Rect(0, 0, 0, 20)},
                      BarCase{"fromTheLeftQuarter", {0, 0}, {1, 0}, 25, Rect(0, 0, 12.5f, 20)},
                      BarCase{"fromTheLeftFull", {0, 0}, {1, 0}, 100, Rect(0, 0, 50, 20)},
                      BarCase{"overFullIsClamped", {0, 0}, {1, 0}, 137.5f, Rect(0, 0, 50, 20)},
                      BarCase{"negativeIsEmpty", {0, 0}, {1, 0}, -5, Rect(0, 0, 0, 20)},
                      BarCase{"fromTheRight", {1, 0}, {1, 0}, 40, Rect(30, 0, 20, 20)},
                      BarCase{"fromTheCentre", {0.5f, 0.5f}, {1, 0}, 50, Rect(12.5f, 0, 25, 20)},
                      BarCase{"upwards", {0, 0}, {0, 1}, 50, Rect(0, 0, 50, 10)},
                      BarCase{"bothAxes", {0, 0}, {1, 1}, 50, Rect(0, 0, 25, 10)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EngineFixture, ProgressBarDrawsTheMatchingPartOfTheImageAndShowsItsPercent) {
    testing_support::AssetDir assets;
    assets.writePng("timer.png", 100, 40, 0xFF0000FF);
    auto bar = ProgressBar::create(Sprite::create("timer.png"));
    // Anchored at the middle of its left edge, the 50 x 20 point box spans x 10 to 60 and y 90 to
    // 110.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(10, 100);
    bar->setPercentage(30);
    DrawList list;
    bar->visit(list, Transform());
    ASSERT_EQ(list.items().size(), 1u);
    const ImageQuad& quad = std::get<ImageQuad>(list.items()[0]);
    // Neither midpoint nor rate has been set, so this also fixes the defaults: filling from the
    // left along x. The source is in pixels, 30 of 100, while the corners are in points: 10 + 0.3
    // * 50 = 25.
    expectNear(quad.source, Rect(0, 0, 30, 40));
    EXPECT_EQ(quad.corners[0], Vec2(10, 90));
    EXPECT_NEAR(quad.corners[2].x, 25, 1e-4);
    EXPECT_EQ(quad.corners[2].y, 110);

    // The percentage is still 30. A midpoint of y 1 keeps the upper edge in place, and image rows
    // count from the top, so the source starts at row 0 and is 0.3 * 40 = 12 rows high.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    list.clear();
    bar->visit(list, Transform());
    expectNear(std::get<ImageQuad>(list.items()[0]).source, Rect(0, 0, 100, 12));  // the top of the image

    bar->setPercentage(0);
    list.clear();
    bar->visit(list, Transform());
    // An empty bar adds no item at all, not a quad of zero width.
    EXPECT_TRUE(list.empty());

    Json out = Json::object();
    bar->describe(out);
    EXPECT_EQ(out.find("percent")->asNumber(), 0);
    EXPECT_EQ(out.find("image")->asString(), "timer.png");
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}
