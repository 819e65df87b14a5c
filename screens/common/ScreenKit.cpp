// The shared openings and exits of the screens, over the director, the audio engine and the store.
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/HandOver.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Button.h"
#include "platform/engine/Director.h"
#include "platform/engine/MenuItem.h"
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

namespace kit {

void fitTouchTargets(engine::Node& root) {
    std::vector<engine::Node*> buttons;
    std::vector<engine::Node*> stack{&root};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (dynamic_cast<engine::MenuItem*>(n) != nullptr || dynamic_cast<engine::Button*>(n) != nullptr)
            buttons.push_back(n);
        for (const auto& c : n->children())
            stack.push_back(c.get());
    }
    for (engine::Node* b : buttons) {
        const engine::Size size = b->contentSize();
        const engine::Rect box = b->worldBoundingBox();
        if (size.width <= 0 || size.height <= 0 || box.size.width <= 0 || box.size.height <= 0)
            continue;
        const float perX = box.size.width / size.width;  // world points per node point
        const float perY = box.size.height / size.height;
        float margin = std::max({0.0f, (kMinTouchPoints - box.size.width) / 2 / perX,
                                 (kMinTouchPoints - box.size.height) / 2 / perY});
        if (margin <= 0)
            continue;
        // Cut short before a neighbour's touch area.
        for (engine::Node* other : buttons) {
            if (other == b)
                continue;
            const engine::Rect o = other->touchBox();
            for (int step = 0; step < 40 && margin > 0; ++step) {
                b->setTouchMargin(margin);
                const engine::Rect i = b->touchBox().intersection(o);
                if (i.size.width <= 0 || i.size.height <= 0)
                    break;
                margin =
                    std::max(0.0f, margin - std::max(i.size.width / perX, i.size.height / perY) / 2 - 0.1f);
            }
        }
        b->setTouchMargin(margin);
    }
}

}  // namespace kit
