// The shared openings and exits of the screens, over the director, the audio engine and the store.
#include "screens/common/ScreenKit.h"

#include <cstdio>
#include <string>

#include "content/HandOver.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Director.h"
#include "screens/common/ScreenScale.h"

namespace kit {

VisibleArea visibleArea() {
    const auto& metrics = engine::Director::shared().metrics();
    return {metrics.visibleOrigin(), metrics.visibleSize()};
}

std::string numbered(const char* pattern, int a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string numbered(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

engine::Sprite* addCoverBackground(engine::Node& layer, std::string_view image, int z) {
    auto background = engine::Sprite::create(std::string(image));
    background->setScale(coverScale(background->contentSize()));
    background->setPosition(visibleArea().centre());
    engine::Sprite* shown = background.get();
    layer.addChild(std::move(background), z);
    return shown;
}

void playTap() {
    audio::AudioEngine::shared().playEffect(kTapSound);
}

bool leaveFor(Destination to) {
    auto next = Navigation::shared().make(to);
    if (!next)
        return false;
    engine::Director::shared().replaceScene(std::move(next), true);
    return true;
}

void backToTop() {
    playTap();
    handover::setFromMenu(1);
    leaveFor(Destination::Top);
}

}  // namespace kit
