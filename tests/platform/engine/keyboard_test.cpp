// Keyboard play against a small scene: a bound key taps its button's centre (down, then up a frame
// later), only while a touch there would reach the button; Tab walks the reachable buttons in reading
// order and Enter presses the focused one; the ring shows from a key press to the next touch; scroll keys
// keep a list inside its range; keys wait behind a press and are dropped during a fade.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/AccessTree.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {

class Keyboard : public EngineFixture {
protected:
    // A 40 x 20 item centred at (x, y) in a menu of its own, named `name`, pressed by `keys`.
    MenuItem* addItem(const std::string& name, float x, float y, std::vector<Key> keys = {}) {
        auto face = Node::create();
        face->setContentSize({40, 20});
        auto item = MenuItemSprite::create(face, nullptr, [this, name](MenuItem*) {
            fired.push_back(name + " @" + std::to_string(director().frame()));
        });
        item->setPosition(x, y);
        item->setAccessibility({name, Accessibility::Role::Button, std::move(keys)});
        MenuItem* raw = item.get();
        scene().addChild(Menu::create({item}));
        return raw;
    }
    // A layer in front of everything that takes every touch, as a dialog's does.
    Node* addGuard() {
        auto guard = Node::create();
        auto listener = TouchListener::create();
        listener->onBegan = [](const Touch&) { return true; };
        guard->addTouchListener(listener);
        Node* raw = guard.get();
        scene().addChild(guard, 10);
        return raw;
    }
    void key(const char* name) {
        director().queueKey(*parseKey(name));
        step(2);
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Node* n : director().focusOrder())
            names.push_back(AccessTree::nameOf(*n));
        return names;
    }
    std::string focused() {
        Node* n = director().focusRing();
        return n ? AccessTree::nameOf(*n) : "";
    }
    std::vector<std::string> fired;
};

TEST_F(Keyboard, ABoundKeyTapsItsButtonDownInTheNextFrameAndUpInTheOneAfter) {
    addItem("yes", 100, 100, {Key::Enter, Key::Y});
    director().queueKey(*parseKey("Y"));
    step();
    EXPECT_TRUE(fired.empty()) << "the touch is down, the item only selected";
    step();
    EXPECT_EQ(fired, (std::vector<std::string>{"yes @2"}));
    key("Escape");
    EXPECT_EQ(fired.size(), 1u) << "an unbound key presses nothing";
}

struct Cover {
    const char* name;
    void (*apply)(MenuItem& item, Keyboard& test);
};

class KeyboardCovered : public Keyboard, public ::testing::WithParamInterface<Cover> {
public:
    Node* guard() { return addGuard(); }
};

TEST_P(KeyboardCovered, AButtonNoTouchCouldReachIsNotPressed) {
    MenuItem* item = addItem("ok", 100, 100, {Key::Enter});
    GetParam().apply(*item, *this);
    key("Enter");
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(order().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeyboardCovered,
    ::testing::Values(
        Cover{"hidden", [](MenuItem& item, Keyboard&) { item.setVisible(false); }},
        Cover{"disabled", [](MenuItem& item, Keyboard&) { item.setEnabled(false); }},
        Cover{"menuDisabled",
              [](MenuItem& item, Keyboard&) { static_cast<Menu*>(item.parent())->setEnabled(false); }},
        Cover{"underAGuard", [](MenuItem&, Keyboard& test) { static_cast<KeyboardCovered&>(test).guard(); }}),
    [](const ::testing::TestParamInfo<Cover>& p) { return std::string(p.param.name); });

TEST_F(Keyboard, TabWalksReachableButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    addItem("bottom", 100, 40);
    addItem("right", 200, 102);  // within the height of "left": the same row
    addItem("left", 100, 100);
    addItem("top", 150, 200);
    EXPECT_EQ(order(), (std::vector<std::string>{"top", "left", "right", "bottom"}));
    EXPECT_EQ(focused(), "");
    key("Shift+Tab");
    EXPECT_EQ(focused(), "bottom") << "backwards from nothing starts at the end";
    key("Tab");
    EXPECT_EQ(focused(), "top") << "and wraps";
    key("Tab");
    key("Space");
    EXPECT_EQ(fired, (std::vector<std::string>{"left @" + std::to_string(director().frame())}));
}

TEST_F(Keyboard, TheRingShowsFromAKeyPressUntilTheNextTouchAndNotOverWhatIsCovered) {
    addItem("a", 100, 100);
    key("Tab");
    EXPECT_EQ(focused(), "a");
    tap(300, 300);
    EXPECT_EQ(focused(), "") << "a touch hides the ring";
    key("Escape");
    EXPECT_EQ(focused(), "a") << "the focus stayed; a key shows it again";
    Node* guard = addGuard();
    EXPECT_EQ(focused(), "");
    guard->removeFromParent();
    step();
    EXPECT_EQ(focused(), "a");
}

TEST_F(Keyboard, KeysWaitBehindAPressAndAreDroppedDuringAFade) {
    addItem("a", 100, 100, {Key::Digit1});
    addItem("b", 200, 100, {Key::Digit2});
    director().queueKey(*parseKey("1"));
    director().queueKey(*parseKey("2"));
    step(4);
    // "b" touches down in the frame "a" lifts in.
    EXPECT_EQ(fired, (std::vector<std::string>{"a @2", "b @3"}));
    director().replaceScene(Scene::create(), true);
    step();
    director().queueKey(*parseKey("1"));
    step(2);
    EXPECT_EQ(fired.size(), 2u);
}

struct ScrollCase {
    const char* keys;
    float y;  // the inner container's y after them: -400 shows the top, 0 the bottom
};

class KeyScroll : public Keyboard, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(KeyScroll, MovesTheListByLinesPagesAndEndsAndStaysInRange) {
    auto view = ScrollView::create();
    view->setContentSize({100, 300});
    view->setInnerContainerSize({100, 700});
    view->setKeyScrollEnabled(true);
    ScrollView* list = view.get();
    scene().addChild(view);
    ASSERT_FLOAT_EQ(list->innerContainer()->position().y, -400);
    std::string keys = GetParam().keys;
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t end = std::min(keys.find(' ', at), keys.size());
        key(keys.substr(at, end - at).c_str());
        at = end + 1;
    }
    EXPECT_FLOAT_EQ(list->innerContainer()->position().y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyScroll,
                         ::testing::Values(ScrollCase{"Down", -350}, ScrollCase{"Down Up Up", -400},
                                           ScrollCase{"PageDown", -130}, ScrollCase{"PageDown PageDown", 0},
                                           ScrollCase{"End", 0}, ScrollCase{"End Home", -400},
                                           ScrollCase{"End PageUp", -270}),
                         [](const ::testing::TestParamInfo<ScrollCase>& p) {
                             std::string id;
                             for (char c : std::string(p.param.keys))
                                 id += c == ' ' ? '_' : c;
                             return id;
                         });

TEST_F(Keyboard, ScrollKeysLeaveAListThatDidNotAskForThemAlone) {
    auto view = ScrollView::create();
    view->setContentSize({100, 300});
    view->setInnerContainerSize({100, 700});
    ScrollView* list = view.get();
    scene().addChild(view);
    key("End");
    EXPECT_FLOAT_EQ(list->innerContainer()->position().y, -400);
}

}  // namespace
