// The inertial scroll controller frame by frame: the momentum a release gives, its decay and stop, the ends
// of the list, and the releases that give no momentum.
#include "screens/common/ScrollViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ScrollView.h"
#include "tests/platform/engine/EngineFixture.h"

using engine::TouchPhase;

namespace {

// A window of 100 x 100 points onto a container 1100 points tall (scroll range 1000), driven by a
// controller, as the screens set them up.
class ScrollViewControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto v = engine::ScrollView::create();
        v->setContentSize({100, 100});
        v->setInnerContainerSize({100, 1100});
        v->setBounceEnabled(false);
        view = v.get();
        scene().addChild(std::move(v), 1);
        auto c = ScrollViewController::create();
        c->setTarget(view);
        controller = c.get();
        scene().addChild(std::move(c), 2, 1);
    }
    float y() const { return view->innerContainer()->position().y; }
    // Finger down at (50, 50), `moves` frames each moving it by `perFrame` points up (negative: down), then
    // `rest` frames still; the release is queued, not yet delivered.
    void drag(float perFrame, int moves, int rest = 0) {
        float at = 50;
        touch(TouchPhase::Began, 50, at);
        step();
        for (int k = 0; k < moves; ++k) {
            at += perFrame;
            touch(TouchPhase::Moved, 50, at);
            step();
        }
        step(rest);
        touch(TouchPhase::Ended, 50, at);
        lastAt = at;
    }
    // The container's displacement in each of the next `frames` frames.
    std::vector<float> steps(int frames) {
        std::vector<float> out;
        for (int k = 0; k < frames; ++k) {
            float before = y();
            step();
            out.push_back(y() - before);
        }
        return out;
    }

    engine::ScrollView* view = nullptr;
    ScrollViewController* controller = nullptr;
    float lastAt = 0;
};

TEST_F(ScrollViewControllerTest, AReleaseMovesByTheMeanAndDecaysByFivePercentUntilBothAreUnderATenth) {
    drag(30, 12);  // the last ten frames each moved 30 points
    const std::vector<float> moved = steps(200);
    EXPECT_NEAR(moved[0], 30.0f, 1e-4);
    EXPECT_NEAR(moved[1], 28.5f, 1e-4);
    EXPECT_NEAR(moved[2], 27.075f, 1e-4);
    std::size_t last = 0;
    while (last + 1 < moved.size() && moved[last + 1] != 0.0f) {
        EXPECT_NEAR(moved[last + 1], moved[last] * 0.95f, 2e-3) << "frame " << last + 1;
        ++last;
    }
    // The last step still moved at least a tenth; the decay after it fell under a tenth, and it stopped.
    EXPECT_GE(moved[last], 0.1f);
    EXPECT_LT(moved[last] * 0.95f, 0.1f);
    EXPECT_EQ(last, 111u);
    for (std::size_t k = last + 1; k < moved.size(); ++k)
        ASSERT_EQ(moved[k], 0.0f) << "frame " << k;
    EXPECT_EQ(controller->velocity(), engine::Vec2());
}

struct FlingCase {
    const char* name;
    float start;     // the container's y before the drag
    float perFrame;  // the finger's movement per frame
    float end;       // the end it must stop at
};

class FlingPastAnEnd : public ScrollViewControllerTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(FlingPastAnEnd, StopsExactlyAtTheEndWithoutRebound) {
    const FlingCase& c = GetParam();
    view->innerContainer()->setPositionY(c.start);
    drag(c.perFrame, 5);
    float previous = y();
    bool reached = false;
    for (int k = 0; k < 120; ++k) {
        step();
        // Toward the end only, never past it and never back.
        ASSERT_GE((y() - previous) * c.perFrame, 0.0f) << "frame " << k;
        ASSERT_LE(y(), 0.0f);
        ASSERT_GE(y(), -1000.0f);
        previous = y();
        if (y() == c.end)
            reached = true;
        if (reached) {
            ASSERT_EQ(y(), c.end) << "frame " << k;
        }
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(controller->velocity(), engine::Vec2());
}

INSTANTIATE_TEST_SUITE_P(Ends, FlingPastAnEnd,
                         ::testing::Values(FlingCase{"Top", -400, 30, 0},
                                           FlingCase{"Bottom", -600, -30, -1000}),
                         [](const auto& p) { return std::string(p.param.name); });

struct OutsidePlacement {
    const char* name;
    float placed;  // a y outside [-1000, 0]
    float held;    // the end it is held at
};

class PlacedOutsideTheRange : public ScrollViewControllerTest,
                              public ::testing::WithParamInterface<OutsidePlacement> {};

TEST_P(PlacedOutsideTheRange, IsHeldAtTheNearestEndWithoutMomentum) {
    view->innerContainer()->setPositionY(GetParam().placed);
    EXPECT_EQ(steps(1), std::vector<float>{GetParam().held - GetParam().placed});
    EXPECT_EQ(y(), GetParam().held);
    EXPECT_EQ(controller->velocity(), engine::Vec2());
    EXPECT_EQ(steps(20), std::vector<float>(20, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Ends, PlacedOutsideTheRange,
                         ::testing::Values(OutsidePlacement{"AboveTheTop", 90, 0},
                                           OutsidePlacement{"BelowTheBottom", -1300, -1000}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollViewControllerTest, ATouchDuringFreeMotionStopsItAtOnce) {
    drag(30, 12);
    steps(5);
    ASSERT_GT(controller->velocity().y, 20.0f);
    touch(TouchPhase::Began, 50, 50);
    step();
    const float held = y();
    EXPECT_EQ(controller->velocity(), engine::Vec2());
    EXPECT_EQ(steps(5), std::vector<float>(5, 0.0f));
    EXPECT_EQ(y(), held);
}

struct StillRelease {
    const char* name;
    int moves;       // frames of movement before the finger rests
    int rest;        // frames the finger rests before lifting
    bool sameFrame;  // down and up delivered in the same frame
};

class NoMomentum : public ScrollViewControllerTest, public ::testing::WithParamInterface<StillRelease> {};

TEST_P(NoMomentum, TheListStaysWhereTheFingerLeftIt) {
    const StillRelease& c = GetParam();
    if (c.sameFrame) {
        touch(TouchPhase::Began, 50, 50);
        touch(TouchPhase::Ended, 50, 50);
    } else {
        drag(30, c.moves, c.rest);
    }
    const float left = y();
    EXPECT_EQ(steps(30), std::vector<float>(30, 0.0f));
    EXPECT_EQ(y(), left);
    EXPECT_EQ(controller->velocity(), engine::Vec2());
    EXPECT_FALSE(controller->isTouching());
}

INSTANTIATE_TEST_SUITE_P(Releases, NoMomentum,
                         ::testing::Values(StillRelease{"DownAndUpBetweenTwoFrames", 0, 0, true},
                                           StillRelease{"RestingTenFramesAfterADrag", 5, 10, false},
                                           StillRelease{"RestingFromTheStart", 0, 12, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScrollViewControllerTest, AControllerRemovedFromTheScreenNoLongerHearsItsView) {
    scene().removeChild(controller);
    step();  // destroyed at the end of the frame
    drag(30, 3);
    step();
    EXPECT_FLOAT_EQ(y(), -1000 + 90);
}

TEST_F(ScrollViewControllerTest, WithoutATargetTheStepDoesNothing) {
    auto lone = ScrollViewController::create();
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->target(), nullptr);
    lone->update(1.0f / 60);
    EXPECT_FALSE(lone->isTouching());
    EXPECT_EQ(lone->velocity(), engine::Vec2());
}

}  // namespace
