// Menus: an item fires on release inside it, not after the touch has left it; hidden, clipped and
// disabled items take nothing.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/MenuItemSprite.h"

using namespace engine;

namespace {

// Drives a menu with real touches and checks when its items fire. The setup puts one sprite item
// in a menu in the scene, and its callback records the frame it ran in. The tests then queue
// touches, step the director, and look at the recorded frames and at which of the item's two
// images is visible. The raw pointers do not own anything: they hold only while the menu stays in
// the scene.
class Menus : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto normal = Node::create();
        normal->setContentSize({40, 20});
        auto pressed = Node::create();
        pressed->setContentSize({40, 20});
        normalRaw = normal.get();
        pressedRaw = pressed.get();
        auto it = MenuItemSprite::create(normal, pressed,
                                         [this](MenuItem*) { fired.push_back(director().frame()); });
        it->setPosition(100, 100);  // centre; the item spans 80..120 x 90..110
        item = it.get();
        auto menu = Menu::create({it});
        menuRaw = menu.get();
        scene().addChild(menu);
    }
    // Steps after every event, so press, move and release fall in three separate frames.
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from.x, from.y);
        step();
        touch(TouchPhase::Moved, to.x, to.y);
        step();
        touch(TouchPhase::Ended, to.x, to.y);
        step();
    }
    std::vector<std::int64_t> fired;
    MenuItemSprite* item = nullptr;
    Menu* menuRaw = nullptr;
    Node* normalRaw = nullptr;
    Node* pressedRaw = nullptr;
};

// (85, 95) is near a corner of the item but inside it. The press arrives in frame 1 and swaps the
// images. The release arrives in frame 2, fires the callback and swaps them back.
TEST_F(Menus, TapFiresOnReleaseAndShowsTheSelectedImageMeanwhile) {
    touch(TouchPhase::Began, 85, 95);
    step();
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(pressedRaw->isVisible());
    EXPECT_FALSE(normalRaw->isVisible());
    touch(TouchPhase::Ended, 85, 95);
    step();
    EXPECT_EQ(fired, std::vector<std::int64_t>{2});
    EXPECT_TRUE(normalRaw->isVisible());
    EXPECT_FALSE(pressedRaw->isVisible());
}

TEST_F(Menus, DragOutDoesNotFireButComingBackDoes) {
    // The item ends at y = 110, so 130 is outside it, and the release there must not fire.
    drag({100, 100}, {100, 130});
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(normalRaw->isVisible());
    // Four events are queued for a single frame and have to be handled in order. The touch leaves
    // the item and is back inside at (110, 100) before the release, so it fires once.
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 100, 130);
    touch(TouchPhase::Moved, 110, 100);
    touch(TouchPhase::Ended, 110, 100);
    step();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Menus, TouchesOutsideHiddenOrDisabledItemsPassThrough) {
    tap(50, 50);
    // Each state is restored before the next is set, so that every tap has just one reason to
    // miss.
    item->setEnabled(false);
    tap(100, 100);
    item->setEnabled(true);
    item->setVisible(false);
    tap(100, 100);
    item->setVisible(true);
    menuRaw->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Menus, ItemWithoutImagesUsesTheGivenSizeAndLabelItemsTheirLabel) {
    auto blocker = MenuItemSprite::create(nullptr, nullptr, [this](MenuItem*) { fired.push_back(-1); });
    // Without images the item has no size of its own. This one, centred in the 480 x 320 area,
    // covers all of it.
    blocker->setContentSize({480, 320});
    blocker->setPosition(240, 160);
    auto text = Node::create();
    text->setContentSize({30, 10});
    int labelTaps = 0;
    auto label = MenuItemLabel::create(text, [&](MenuItem*) { ++labelTaps; });
    label->setPosition(300, 300);
    scene().addChild(Menu::create({blocker}), 5);
    scene().addChild(Menu::create({label}), 6);
    tap(10, 10);
    // This point lies on both the blocker and the label item. The label's menu has the higher z
    // and takes the tap, so the blocker's -1 is recorded only once.
    tap(310, 302);
    EXPECT_EQ(fired, std::vector<std::int64_t>{-1});
    EXPECT_EQ(labelTaps, 1);
}

TEST_F(Menus, ItemThatRemovesItsOwnMenuFromItsCallback) {
    std::weak_ptr<Node> weakMenu = menuRaw->weak_from_this();
    item->setCallback([this](MenuItem* self) {
        self->parent()->removeFromParent();
        // Reads the item after its menu has left the tree, so the item must outlive its own
        // callback. The recorded 0 also shows that it is already unselected when the callback
        // runs.
        fired.push_back(static_cast<std::int64_t>(self->isSelected()));
    });
    tap(100, 100);
    EXPECT_EQ(fired, std::vector<std::int64_t>{0});
    EXPECT_TRUE(weakMenu.expired());
}

}  // namespace
