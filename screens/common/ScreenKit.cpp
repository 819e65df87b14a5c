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
    // Read afresh on each call, so a layout always uses the director's current metrics.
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
    // The larger ratio wins, so the picture may overhang: 320 x 480 in a visible 360 x 480 is
    // scaled by 1.125 to 360 x 540, losing 30 points at top and bottom.
    background->setScale(coverScale(background->contentSize()));
    background->setPosition(visibleArea().centre());
    // Taken before the move empties `background`.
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
    // Each button's margin for the least touch area, in its own points.
    for (engine::Node* b : buttons) {
        const engine::Size size = b->contentSize();
        const engine::Rect box = b->worldBoundingBox();
        if (size.width <= 0 || size.height <= 0 || box.size.width <= 0 || box.size.height <= 0)
            continue;
        b->setTouchMargin(
            {std::max(0.0f, (kMinTouchPoints - box.size.width) / 2 / (box.size.width / size.width)),
             std::max(0.0f, (kMinTouchPoints - box.size.height) / 2 / (box.size.height / size.height))});
    }
    // Neighbours whose grown areas meet give way in equal steps until they do not. A guard holding a
    // button's picture whole is no neighbour, nor is a row of a scrolling list to a button over the list,
    // nor a hidden one (the windows' buttons, shown one window at a time).
    auto scrolls = [](const engine::Node& n) {
        for (const engine::Node* p = n.parent(); p != nullptr; p = p->parent()) {
            if (p->clipsChildren())
                return true;
        }
        return false;
    };
    auto holds = [](const engine::Rect& a, const engine::Rect& b) {
        return a.minX() <= b.minX() && a.maxX() >= b.maxX() && a.minY() <= b.minY() && a.maxY() >= b.maxY();
    };
    constexpr int kSteps = 20;
    for (int round = 0; round < kSteps; ++round) {
        bool met = false;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                engine::Node* a = buttons[i];
                engine::Node* b = buttons[j];
                if (!a->isVisibleInTree() || !b->isVisibleInTree() ||
                    holds(a->worldBoundingBox(), b->worldBoundingBox()) ||
                    holds(b->worldBoundingBox(), a->worldBoundingBox()) || scrolls(*a) != scrolls(*b))
                    continue;
                const engine::Rect meet = a->touchBox().intersection(b->touchBox());
                if (meet.size.width <= 0 || meet.size.height <= 0)
                    continue;
                met = true;
                for (engine::Node* n : {a, b}) {
                    const engine::Size m = n->touchMargin();
                    n->setTouchMargin(round + 1 == kSteps ? engine::Size{}
                                                          : engine::Size{m.width * 0.8f, m.height * 0.8f});
                }
            }
        }
        if (!met)
            break;
    }
}

}  // namespace kit
