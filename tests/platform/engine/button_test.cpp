// Image buttons: pressed image and callback events, and the non-swallowing listener a scrolling list's
// buttons use so that the scroll view behind them gets the same touch.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/ScrollView.h"

using namespace engine;

namespace {

// Feeds queued touches to image buttons, a scroll view and an image menu item, then checks the
// images shown and the order of events. Call-backs append to one shared log, so its order shows
// which listener got a touch first and whether the one behind got it at all. Touches are only
// delivered when a frame is stepped, and several queued ones can go out in a single frame.
class Buttons : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With the fixture's content scale factor of 2, 80 x 40 pixels become 40 x 20 points.
        fakeImage("btn.png", 80, 40);
        fakeImage("btn_on.png", 80, 40);
        fakeImage("btn_off.png", 80, 40);
    }
    // A button of 40 x 20 points centred at (x, y) under `parent`, logging its events as "<name>:<phase>".
    Button* addButton(Node& parent, const std::string& name, float x, float y) {
        auto b = Button::create("btn.png", "btn_on.png", "btn_off.png");
        b->setPosition(x, y);
        b->setTouchCallback(
            [this, name](Button*, TouchPhase p) { log.push_back(name + ":" + phaseName(p)); });
        // The parent keeps the button alive, so the raw pointer is valid while the button stays in
        // the tree.
        Button* raw = b.get();
        parent.addChild(b, 1);
        return raw;
    }
    std::vector<std::string> log;
};

TEST_F(Buttons, PressShowsThePressedImageAndReleaseInsideEnds) {
    Button* b = addButton(scene(), "b", 100, 100);
    EXPECT_EQ(b->contentSize(), Size(40, 20));
    // Inside the button, which spans x 80 to 120 and y 90 to 110.
    touch(TouchPhase::Began, 110, 105);
    step();
    EXPECT_EQ(b->currentImage(), "btn_on.png");
    Json j;
    b->describe(j);
    EXPECT_EQ(j.find("image")->asString(), "btn_on.png");
    touch(TouchPhase::Ended, 110, 105);
    step();
    EXPECT_EQ(b->currentImage(), "btn.png");
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:ended"}));
}

TEST_F(Buttons, SetHighlightedChangesTheImageWithoutAnEvent) {
    Button* b = addButton(scene(), "b", 100, 100);
    b->setHighlighted(true);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->currentImage(), "btn_on.png");
    b->setHighlighted(false);
    EXPECT_EQ(b->currentImage(), "btn.png");
    EXPECT_TRUE(log.empty());
}

TEST_F(Buttons, ReleaseOutsideCancelsAndDisabledButtonsIgnoreTouches) {
    Button* b = addButton(scene(), "b", 100, 100);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 100, 150);
    // y = 150 lies above the button's top edge at 110, so the release is reported as cancelled.
    touch(TouchPhase::Ended, 100, 150);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:moved", "b:cancelled"}));
    b->setEnabled(false);
    EXPECT_EQ(b->currentImage(), "btn_off.png");
    tap(100, 100);
    b->setEnabled(true);
    // Enabled again but with touch off: either switch alone is enough to block the tap, and the
    // log keeps its three entries.
    b->setTouchEnabled(false);
    tap(100, 100);
    EXPECT_EQ(log.size(), 3u);
}

class ButtonsInScrollView : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        auto v = ScrollView::create();
        v->setContentSize({200, 100});
        v->setInnerContainerSize({200, 300});
        // Without bounce and inertia the content moves exactly as far as the finger, which keeps
        // the expected offsets exact.
        v->setBounceEnabled(false);
        v->setInertiaEnabled(false);
        v->setTouchCallback([this](ScrollView*, TouchPhase p) { log.push_back("view:" + phaseName(p)); });
        view = v.get();
        scene().addChild(v);
        // Inner y is -200: content y 250 is at world y 50.
        button = addButton(*view, "b", 100, 250);
    }
    ScrollView* view = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonsInScrollView, ASwallowingButtonKeepsTheTouchFromTheView) {
    touch(TouchPhase::Began, 100, 50);
    touch(TouchPhase::Moved, 100, 60);
    // The button spans world y 40 to 60 and stays put, so a release right on its edge still counts
    // as inside.
    touch(TouchPhase::Ended, 100, 60);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:moved", "b:ended"}));
    EXPECT_FLOAT_EQ(view->innerContainer()->position().y, -200);
}

TEST_F(ButtonsInScrollView, ANonSwallowingButtonSharesTheTouchAndTheViewScrolls) {
    // The button still comes first, but the view behind now gets each phase too.
    button->touchListener()->setSwallowTouches(false);
    touch(TouchPhase::Began, 100, 50);
    touch(TouchPhase::Moved, 100, 60);
    touch(TouchPhase::Ended, 100, 60);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "view:began", "b:moved", "view:moved", "b:ended",
                                             "view:ended"}));
    // The finger moved up 10 points, taking the content from -200 to -190.
    EXPECT_FLOAT_EQ(view->innerContainer()->position().y, -190);
}

TEST_F(ButtonsInScrollView, ReplacedHandlersRunInFrontOfTheDefaultOnes) {
    // Began only counts inside the view's box; ended only after a short movement.
    TouchListener* l = button->touchListener();
    l->setSwallowTouches(false);
    l->onBegan = [this](const Touch& t) {
        // Outside the view's box it returns true without calling the default handler, so the
        // button is neither pressed nor logged.
        return view->worldBoundingBox().contains(t.location) ? button->handleBegan(t) : true;
    };
    l->onEnded = [this](const Touch& t) {
        // The drag below covers 40 points, so the default handler is skipped and no ended event is
        // logged for the button. Moved was not replaced and still logs.
        if (t.location.distance(t.startLocation) < 30)
            button->handleEnded(t);
    };
    touch(TouchPhase::Began, 100, 50);
    touch(TouchPhase::Moved, 100, 90);
    touch(TouchPhase::Ended, 100, 90);
    step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"b:began", "view:began", "b:moved", "view:moved", "view:ended"}));
    // Scrolled out of the window: the button is not pressed.
    log.clear();
    view->innerContainer()->setPositionY(-100);  // the button is now at world y 150
    // This point is on the button but above the view, whose box ends at y = 100, so neither of
    // them logs anything.
    touch(TouchPhase::Began, 100, 150);
    step();
    EXPECT_EQ(log, std::vector<std::string>{});
}

TEST_F(Buttons, ImageMenuItemsShowTheirImagesAndReportThem) {
    int taps = 0;
    auto item = MenuItemImage::create("btn.png", "btn_on.png", [&](MenuItem*) { ++taps; });
    item->setPosition(100, 100);
    // The menu holds the item once it is added to the scene; this pointer just reads it.
    MenuItemImage* raw = item.get();
    scene().addChild(Menu::create({item}));
    EXPECT_EQ(raw->contentSize(), Size(40, 20));
    touch(TouchPhase::Began, 100, 100);
    step();
    // The description reports the image shown at that moment, so it is taken while the touch is
    // held.
    Json j;
    raw->describe(j);
    EXPECT_EQ(j.find("image")->asString(), "btn_on.png");
    touch(TouchPhase::Ended, 100, 100);
    step();
    EXPECT_EQ(taps, 1);
    auto blank = MenuItemImage::create("", "", nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->children().size(), 0u);
}

}  // namespace
