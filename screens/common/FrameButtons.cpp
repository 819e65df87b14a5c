// The frame buttons of the study screens, placed from the visible area.
#include "screens/common/FrameButtons.h"

#include <utility>

#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "screens/common/Accessible.h"
#include "screens/common/Fitting.h"
#include "screens/common/ScreenKit.h"

engine::MenuItem* addSoloButton(engine::Node& layer, const std::string& normal, const std::string& pressed,
                                int z, engine::MenuItem::Callback callback, int menuTag) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    engine::MenuItem* shown = item.get();
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    layer.addChild(std::move(menu), z, menuTag);
    return shown;
}

TitleBarButtons addTitleBarButtons(engine::Node& layer, float scale, int z, engine::MenuItem::Callback back,
                                   engine::MenuItem::Callback list) {
    const auto [o, v] = kit::visibleArea();
    engine::MenuItem* backItem = addSoloButton(layer, "btn_back2.png", "btn_back2.png", z, std::move(back));
    a11y::mark(*backItem, a11y::Control::Back);
    const engine::Size b = backItem->contentSize();
    backItem->setScale(scale);
    backItem->setPosition(o.x + v.width - b.width * scale / 2, o.y + v.height - b.height * scale / 2);
    // The back tab is narrower than a finger: its touch area reaches out to the left of the picture.
    const float least = leastTouchSide();
    widenTouchArea(*backItem, {least, least}, {1.0f, 0.5f});

    engine::MenuItem* listItem = addSoloButton(layer, "btn_check3.png", "btn_check3.png", z, std::move(list));
    a11y::mark(*listItem, a11y::Control::WeakList);
    listItem->setScale(scale);
    widenTouchArea(*listItem, {least, least});
    // The list button ends where the back button's touch area starts, so that no touch is in doubt.
    listItem->setPosition(backItem->boundingBox().minX() - listItem->contentSize().width * scale / 2,
                          backItem->position().y);
    return {backItem, listItem};
}

engine::MenuItem* addTouchGuard(engine::Node& layer, int z, int menuTag,
                                engine::MenuItem::Callback callback) {
    const auto area = kit::visibleArea();
    engine::MenuItem* guard = addSoloButton(layer, "", "", z, std::move(callback), menuTag);
    guard->setContentSize(area.size);
    guard->setPosition(area.centre());
    return guard;
}
