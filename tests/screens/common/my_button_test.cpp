// The scroll-friendly button: a short tap fires, a drag scrolls the list instead and leaves the button
// unpressed; outside the list's window, or outside any list, the button does not react.
#include "screens/common/MyButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ScrollView.h"
#include "platform/host/Recorder.h"
#include "tests/platform/engine/EngineFixture.h"

using engine::TouchPhase;

namespace {

// A window of 200 x 100 points onto a container 300 points tall, showing its top; a 40 x 20 point button
// centred at content (100, 250), which is world (100, 50).
class MyButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fakeImage("row.png", 80, 40);
        fakeImage("row_on.png", 80, 40);
        auto v = engine::ScrollView::create();
        v->setContentSize({200, 100});
        v->setInnerContainerSize({200, 300});
        v->setBounceEnabled(false);
        v->setInertiaEnabled(false);
        view = v.get();
        scene().addChild(std::move(v), 1);
        button = addButton(*view, 100, 250);
        host::Recorder::shared().take();
    }
    MyButton* addButton(engine::Node& parent, float x, float y) {
        auto b = MyButton::create("row.png", "row_on.png");
        b->setPosition(x, y);
        b->setTouchCallback([this](engine::Button*, TouchPhase p) { log.push_back(phaseName(p)); });
        MyButton* raw = b.get();
        parent.addChild(std::move(b), 1);
        return raw;
    }
    // Finger down at (x, y), moved up by `distance` over four frames, lifted there.
    void drag(float x, float y, float distance) {
        touch(TouchPhase::Began, x, y);
        step();
        for (int k = 1; k <= 4; ++k) {
            touch(TouchPhase::Moved, x, y + distance * static_cast<float>(k) / 4);
            step();
        }
        touch(TouchPhase::Ended, x, y + distance);
        step();
    }
    float innerY() const { return view->innerContainer()->position().y; }

    engine::ScrollView* view = nullptr;
    MyButton* button = nullptr;
    std::vector<std::string> log;
};

struct Movement {
    float distance;
    bool fires;
};

class MyButtonMovement : public MyButtonTest, public ::testing::WithParamInterface<Movement> {};

TEST_P(MyButtonMovement, FiresOnlyUnderThirtyPointsAndTheListScrollsEitherWay) {
    const Movement& m = GetParam();
    drag(100, 50, m.distance);
    EXPECT_FLOAT_EQ(innerY(), -200 + m.distance);
    EXPECT_EQ(log.back() == "ended", m.fires);
    EXPECT_EQ(log.front(), "began");
    // Pressed while the finger was down, the normal image once it lifts, tap or drag.
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->currentImage(), "row.png");
    int leaves = 0;
    for (const auto& e : host::Recorder::shared().take()) {
        for (const auto& [name, value] : e.fields) {
            if (auto* s = std::get_if<std::string>(&value); s && s->rfind("leave:", 0) == 0)
                ++leaves;
        }
    }
    EXPECT_EQ(leaves, 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, MyButtonMovement,
                         ::testing::Values(Movement{0, true}, Movement{29, true}, Movement{30, false},
                                           Movement{45, false}),
                         [](const auto& p) {
                             return "Moves" + std::to_string(static_cast<int>(p.param.distance));
                         });

TEST_F(MyButtonTest, StaysPressedDuringADragAndIsNormalAfterIt) {
    touch(TouchPhase::Began, 100, 50);
    step();
    EXPECT_EQ(button->currentImage(), "row_on.png");
    // The button rides under the finger as the list follows it.
    for (int k = 1; k <= 8; ++k) {
        touch(TouchPhase::Moved, 100, 50 + 5.0f * static_cast<float>(k));
        step();
        ASSERT_EQ(button->currentImage(), "row_on.png") << "move " << k;
    }
    touch(TouchPhase::Ended, 100, 90);
    step();
    EXPECT_EQ(button->currentImage(), "row.png");
    std::vector<std::string> expected(9, "moved");
    expected[0] = "began";
    EXPECT_EQ(log, expected);
}

TEST_F(MyButtonTest, AButtonScrolledOutOfTheWindowDoesNotReact) {
    view->innerContainer()->setPositionY(-100);  // the button is now at world y 150, above the window
    touch(TouchPhase::Began, 100, 150);
    step();
    touch(TouchPhase::Moved, 100, 152);
    step();
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::Ended, 100, 152);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(MyButtonTest, AButtonOutsideAnyScrollViewNeverReacts) {
    MyButton* lone = addButton(scene(), 100, 250);
    log.clear();
    touch(TouchPhase::Began, 100, 250);
    step();
    EXPECT_FALSE(lone->isHighlighted());
    touch(TouchPhase::Moved, 101, 250);
    step();
    EXPECT_FALSE(lone->isHighlighted());
    touch(TouchPhase::Ended, 101, 250);
    step();
    EXPECT_TRUE(log.empty());
}

TEST_F(MyButtonTest, TwoButtonsUnderOneTouchBothReceiveIt) {
    addButton(*view, 100, 250);
    tap(100, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "began", "ended", "ended"}));
}

}  // namespace
