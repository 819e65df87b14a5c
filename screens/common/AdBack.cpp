// One more backdrop sprite per call; earlier ones stay until the scene goes.
#include "screens/common/AdBack.h"

#include <string>

#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "screens/common/ScreenKit.h"

// Builds a new backdrop sprite for each call, gives it to the layer and returns a plain pointer to
// it; the height query measures a throwaway sprite of the same picture.
engine::Node* adBack(engine::Node& layer, bool visible, float y, std::string_view logSuffix) {
    auto sprite = engine::Sprite::create("images/blackBg.png");
    sprite->setPosition(kit::visibleArea().centre().x, y);
    host::log(host::LogLevel::Debug, "adBack",
              std::string("adBack shouldbe showed up") + std::string(logSuffix));
    sprite->setVisible(visible);
    // Taken first, because the move below empties `sprite`.
    engine::Node* shown = sprite.get();
    layer.addChild(std::move(sprite), 100);
    return shown;
}

float adBackTop() {
    // A picture 60 high, centred on height 0, reaches up to 30.
    return engine::Sprite::create("images/blackBg.png")->contentSize().height / 2;
}
