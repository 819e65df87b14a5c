// The dialog's construction, its window layout against the visible area and its three answers.
#include "screens/common/ModalLayer.h"

#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchListener.h"
#include "screens/common/Accessible.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

using engine::MenuItem;
using engine::MenuItemImage;

namespace {
constexpr const char* kLanguage = "ja";
}

std::shared_ptr<ModalLayer> ModalLayer::create() {
    return engine::Node::make<ModalLayer>();
}

bool ModalLayer::init() {
    if (!engine::Layer::init())
        return false;
    // The z-orders stack the dialog: the dim layer at 1, the window at 2, the buttons and text at
    // 3.
    addChild(engine::LayerColor::create({0, 0, 0, 160}), 1);
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch wherever it lands; together with swallowing, this keeps it
    // from whatever lies behind the dialog.
    listener->onBegan = [](const engine::Touch&) { return true; };
    addTouchListener(std::move(listener));
    return true;
}

void ModalLayer::open(std::string_view text) {
    const auto [o, v] = kit::visibleArea();
    // The scale comes from the menu background picture, not from the window's own image, so the
    // dialog grows in step with a screen covered by that picture.
    float s = coverScale("menuBack.png");
    if (v.width < kNarrowWidth)
        s *= 0.9f;

    auto window = engine::Sprite::create("modalwindow.png");
    // This size is unscaled, so each offset derived from it below has to be multiplied by `s`.
    const engine::Size w = window->contentSize();
    window->setScale(s);
    window->setPosition(o.x + v.width / 2, v.height / 2);
    // Copied now because the move on the next line leaves `window` empty, and the close button
    // still needs the position.
    const engine::Vec2 at = window->position();
    addChild(std::move(window), 2);

    auto close = MenuItemImage::create("btn_modalclose.png", "btn_modalclose.png",
                                       [this](MenuItem* item) { menuCloseCallback(item); });
    a11y::mark(*close, a11y::Control::DialogClose);
    close->setScale(s);
    // The point 85% across and 85% up the button is pinned to the window's top right corner, so
    // most of the button lies inside the window and a small part sticks out.
    close->setAnchorPoint({0.85f, 0.85f});
    close->setPosition(at.x + w.width / 2 * s, at.y + w.height / 2 * s);

    char yesName[32], noName[32];
    std::snprintf(yesName, sizeof yesName, "btn_yes_%s.png", kLanguage);
    std::snprintf(noName, sizeof noName, "btn_no_%s.png", kLanguage);
    // Puts the buttons 55 scaled points above the window's lower edge: with `s` 1, a visible
    // height of 480 and a window 200 high, 240 - 100 + 55 = 195.
    const float buttonY = v.height / 2 - w.height * s / 2 + s * 55;
    auto yes = MenuItemImage::create(yesName, yesName, [this](MenuItem* item) { resultDelegate(item); });
    a11y::mark(*yes, a11y::Control::Yes);
    yes->setScale(s);
    yes->setPosition(o.x + v.width / 2 - s * 50, buttonY);
    auto no = MenuItemImage::create(noName, noName, [this](MenuItem* item) { menuCloseCallback(item); });
    a11y::mark(*no, a11y::Control::No);
    no->setScale(s);
    no->setPosition(o.x + v.width / 2 + s * 50, buttonY);
    addChild(engine::Menu::create({close, yes, no}), 3);

    // The font size is 80 times `s` and the label is then scaled by 0.25, so the text appears at
    // 20 times `s`. Changing one factor without the other changes the visible size.
    auto label = engine::Label::createWithSystemFont(text, "Droid Sans", s * 40 + s * 40, {},
                                                     engine::HAlign::Center, engine::VAlign::Center);
    label->setPosition(o.x + v.width / 2, v.height / 2 + s * 20);
    label->setScale(0.25f);
    label->setTextColor({0, 0, 0});
    addChild(std::move(label), 3);
}

void ModalLayer::resultDelegate(MenuItem*) {
    // Without a delegate, yes merely closes the dialog, just as no does.
    if (delegate_)
        delegate_->result();
    // Must stay the last step: removal can release the last reference to this dialog, so no member
    // may be touched afterwards.
    removeFromParent(true);
}

void ModalLayer::menuCloseCallback(MenuItem*) {
    removeFromParent(true);
}
