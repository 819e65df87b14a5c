// One more backdrop sprite per call; earlier ones stay until the scene goes.
#include "app/AdBack.h"

#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"

// Adds a blackBg.png sprite to the layer at z-order 100, centred across the visible area. A call
// with visible false still adds it, so the caller can show it later through the returned pointer.
engine::Node* adBack(engine::Node& layer, bool visible, float y, std::string_view logSuffix) {
    const auto& metrics = engine::Director::shared().metrics();
    auto sprite = engine::Sprite::create("images/blackBg.png");
    sprite->setPosition(metrics.visibleOrigin().x + metrics.visibleSize().width / 2, y);
    host::log(host::LogLevel::Debug, "adBack",
              std::string("adBack shouldbe showed up") + std::string(logSuffix));
    sprite->setVisible(visible);
    // Taken before the move below, which leaves sprite empty.
    engine::Node* shown = sprite.get();
    layer.addChild(std::move(sprite), 100);
    return shown;
}
