// The credits at the top, the report button at the bottom, the close button at the top left.
#include "screens/settings/InfoScene.h"

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/host/UrlOpener.h"
#include "screens/common/Accessible.h"
#include "screens/common/ErrorReport.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

using engine::MenuItem;

// Shows the credits picture with a report button and a close button, all placed by init from the
// visible area and one cover scale. The buttons lead to link, which opens a page in the browser,
// and to back, which returns to the top screen; the screen itself keeps no state.
std::shared_ptr<engine::Scene> InfoScene::createScene() {
    return sceneWith<InfoScene>();
}

bool InfoScene::init() {
    if (!engine::Layer::init())
        return false;
    const auto [o, v] = kit::visibleArea();
    const float s = coverScale("credit.png");

    auto credits = engine::Sprite::create("credit.png");
    credits->setScale(s);
    // Anchored at its top centre, the picture hangs from the upper edge, and any excess height
    // falls off at the bottom.
    credits->setAnchorPoint({0.5f, 1.0f});
    credits->setPosition(o.x + v.width / 2, o.y + v.height);
    addChild(std::move(credits), 0);

    auto report = engine::MenuItemImage::create("btn_report.png", "btn_report.png",
                                                [this](MenuItem* item) { link(item); });
    a11y::mark(*report, a11y::Control::Report);
    report->setScale(s);
    report->setPosition(o.x + v.width / 2, o.y + report->contentSize().height * s);
    addChild(engine::Menu::create({report}), 0);

    auto close = engine::MenuItemImage::create("btn_close3.png", "btn_close3.png",
                                               [this](MenuItem* item) { back(item); });
    const engine::Size c = close->contentSize();
    a11y::mark(*close, a11y::Control::Close);
    // At a screen scale of 1 the button is drawn at 0.8; at 0.15 the subtraction would go below 0,
    // so 0.15 is kept.
    close->setScale(closeButtonScale(s));
    close->setPosition(o.x + c.width * s / 2, o.y + v.height - c.height * s / 2 - s * 5);
    addChild(engine::Menu::create({close}), 0);
    // Comes last because it is handed the layer, which must already hold both menus.
    kit::fitTouchTargets(*this);
    return true;
}

void InfoScene::link(MenuItem*) {
    kit::playTap();
    host::UrlOpener::shared().open(errorReportAddress());
}

void InfoScene::back(MenuItem*) {
    kit::backToTop();
}
