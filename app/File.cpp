// The cover picture scaled to fill, and the one timed step to the start screen.
#include "app/File.h"

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/top/StartScene.h"

namespace {
// Shows one centred picture, then hands over to the start screen through a single delayed action
// on the layer itself. Creation goes through sceneWith, and init does the set-up.
constexpr const char* kCoverImage = "coverImg-568h.png";
}

std::shared_ptr<engine::Scene> File::createScene() {
    return sceneWith<File>();
}

bool File::init() {
    if (!engine::Layer::init())
        return false;
    auto cover = engine::Sprite::create(kCoverImage);
    // An image that did not load has no size to compute a scale from, so scaling is skipped.
    if (cover->contentSize().width > 0 && cover->contentSize().height > 0)
        cover->setScale(coverScale(cover->contentSize()));
    else
        host::log(host::LogLevel::Warn, "File",
                  "the launch picture is missing; the launch screen stays blank");
    cover->setPosition(kit::visibleArea().centre());
    addChild(std::move(cover), 0);
    // Started whether or not the picture loaded, so a blank launch screen still moves on.
    runAction(engine::actions::sequence(engine::actions::delay(kShowSeconds),
                                        engine::actions::call([this] { goStage(); })));
    return true;
}

void File::goStage() {
    // If the start scene cannot be built, the launch screen stays; the sequence runs once and does
    // not try again.
    if (auto scene = StartScene::createScene())
        engine::Director::shared().replaceScene(std::move(scene), false);
}
