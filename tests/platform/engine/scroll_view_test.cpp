// The scroll view: dragging with and without bounce, clipping of drawing and touches, and the order of
// the events its callback receives.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/ScrollView.h"

using namespace engine;

namespace {

// Drives a 100 x 100 window over a container 300 high and reads the result from the container's y
// and the recorded events. That y runs from 100 - 300 = -200, where the top of the content shows,
// up to 0, where the bottom shows. SetUp switches bounce and inertia off so that a drag moves the
// container by exactly the finger's distance within that range; single tests switch one back on.
// drag sends one phase per frame, so a drag of n moves yields n + 2 events when the view takes it.
class Scrolls : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto v = ScrollView::create();
        v->setContentSize({100, 100});
        v->setPosition(10, 10);  // the window spans 10..110 on both axes
        v->setInnerContainerSize({100, 300});
        v->setBounceEnabled(false);
        v->setInertiaEnabled(false);
        v->setTouchCallback([this](ScrollView*, TouchPhase p) { events.push_back(p); });
        view = v.get();
        scene().addChild(v, 1);
    }
    void drag(float x, float y0, float y1, int moves) {
        touch(TouchPhase::Began, x, y0);
        step();
        for (int k = 1; k <= moves; ++k) {
            // Multiplying before dividing puts the last move on y1: from 20 to 70 in 5 moves gives
            // 30, 40, 50, 60, 70.
            touch(TouchPhase::Moved, x, y0 + (y1 - y0) * k / moves);
            step();
        }
        touch(TouchPhase::Ended, x, y1);
        step();
    }
    float innerY() const { return view->innerContainer()->position().y; }
    // Not owning: once SetUp returns, the scene's child list keeps the view alive.
    ScrollView* view = nullptr;
    std::vector<TouchPhase> events;
};

TEST_F(Scrolls, StartsAtTheTopAndFollowsTheFingerWithinRange) {
    EXPECT_FLOAT_EQ(innerY(), -200);
    drag(50, 20, 70, 5);
    EXPECT_FLOAT_EQ(innerY(), -150);
    EXPECT_EQ(events, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Ended}));
    drag(50, 100, 20, 2);  // past the top: held there without bounce
    EXPECT_FLOAT_EQ(innerY(), -200);
    // Each drag stays inside the window and adds 85. Three make 255, more than the 200 available,
    // so the container stops at 0.
    drag(50, 20, 105, 1);
    drag(50, 20, 105, 1);
    drag(50, 20, 105, 1);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(Scrolls, TouchesOutsideTheWindowAreNotTaken) {
    // The touch begins above the window's upper edge at 110, so the moves that follow are ignored
    // too.
    drag(50, 120, 200, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(innerY(), -200);
}

TEST_F(Scrolls, BounceSpringsBackAfterRelease) {
    view->setBounceEnabled(true);
    drag(50, 100, 60, 1);  // 40 points past the top, followed at half speed
    // drag has already run a frame after the release, and the container is still at its stretched
    // position; the return happens within the next 12 frames.
    EXPECT_FLOAT_EQ(innerY(), -220);
    step(12);
    EXPECT_FLOAT_EQ(innerY(), -200);
}

TEST_F(Scrolls, InertiaCarriesOnAfterRelease) {
    view->setInertiaEnabled(true);
    drag(50, 20, 40, 2);  // the last move was 10 points
    float released = innerY();
    step(2);
    // The first coasting frame repeats the last move of 10 points and the second covers 9.
    EXPECT_FLOAT_EQ(innerY(), released + 10 + 9);
    step(100);
    float settled = innerY();
    step(5);
    EXPECT_FLOAT_EQ(innerY(), settled);
}

TEST_F(Scrolls, ContentOutsideTheWindowIsNeitherDrawnNorTouchable) {
    int taps = 0;
    auto face = Node::create();
    face->setContentSize({20, 20});
    auto item = MenuItemSprite::create(face, nullptr, [&](MenuItem*) { ++taps; });
    item->setPosition(50, 250);  // inner y -200: world 10 + 50 = 60 .. 10 - 200 + 250 = 60
    // Adding 100 makes a wrong hit visible in the total: 1 means only the first item was tapped.
    // The empty face has no size, so the item gets its own; otherwise the tap could miss merely
    // because the box is empty.
    auto hidden = MenuItemSprite::create(Node::create(), nullptr, [&](MenuItem*) { taps += 100; });
    hidden->setContentSize({20, 20});
    hidden->setPosition(50, 50);  // world y -140: below the window
    auto menu = Menu::create({item, hidden});
    menu->setContentSize({100, 300});
    view->addChild(menu, 2);
    EXPECT_EQ(view->getChildByTag(Node::kNoTag), menu.get());
    // The view hands its children on to the inner container, which is what makes them scroll, yet
    // getChildByTag on the view still finds them.
    EXPECT_EQ(menu->parent(), view->innerContainer());
    EXPECT_NEAR(item->worldBoundingBox().center().y, 60, 1e-4);
    tap(60, 60);
    tap(60, -140);
    EXPECT_EQ(taps, 1);

    DrawList list;
    scene().visit(list, Transform());
    ASSERT_GE(list.items().size(), 2u);
    // The clip must enclose everything the view draws, so its push comes first and its pop last.
    ASSERT_TRUE(std::holds_alternative<ClipPush>(list.items().front()));
    EXPECT_EQ(std::get<ClipPush>(list.items().front()).rect, Rect(10, 10, 100, 100));
    EXPECT_TRUE(std::holds_alternative<ClipPop>(list.items().back()));
    EXPECT_EQ(view->worldBoundingBox(), Rect(10, 10, 100, 100));
}

}  // namespace
