// The frames the study screens are judged at, with how wide a phone's or desktop browser counts each in
// its own points (CSS pixels), and the checks on world boxes that the study modes' fit tests share.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Node.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Sprite.h"
#include "screens/common/ScreenKit.h"

struct StudyFrame {
    const char* name;
    float width, height;
    // The frame's width in a browser's points: the phones and tablets at their usual pixel ratios, the two
    // desktop windows' portrait columns at ratio 1.
    float browserWidth;
};

inline const std::vector<StudyFrame>& studyFrames() {
    static const std::vector<StudyFrame> frames{
        {"phone720", 720, 1280, 360},       {"phone1080", 1080, 1920, 360},
        {"tallPhone1170", 1170, 2532, 390}, {"tallPhone1284", 1284, 2778, 428},
        {"tablet1536", 1536, 2048, 768},    {"tablet2048", 2048, 2732, 1024},
        {"laptopColumn", 600, 800, 600},    {"desktopColumn", 810, 1080, 810}};
    return frames;
}

inline std::string studyFrameName(const StudyFrame& frame) {
    return frame.name;
}

namespace studyfit {

constexpr float kEps = 0.01f;

// Browser points per point of the layout on the running frame.
inline float browserScale(const StudyFrame& frame) {
    return frame.browserWidth / kit::visibleArea().size.width;
}

inline engine::Rect visible() {
    const auto [o, v] = kit::visibleArea();
    return engine::Rect(o, v);
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - kEps && inner.maxX() <= outer.maxX() + kEps &&
           inner.minY() >= outer.minY() - kEps && inner.maxY() <= outer.maxY() + kEps;
}

inline float midX(const engine::Rect& r) {
    return r.minX() + r.size.width / 2;
}
inline float midY(const engine::Rect& r) {
    return r.minY() + r.size.height / 2;
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect i = a.intersection(b);
    return i.size.width > kEps && i.size.height > kEps;
}

// Every visible node of the running scene that `match` accepts.
inline std::vector<engine::Node*> all(const std::function<bool(engine::Node&)>& match) {
    std::vector<engine::Node*> found;
    engine::Director::shared().runningScene()->walkVisible([&](engine::Node& n) {
        if (match(n))
            found.push_back(&n);
    });
    return found;
}

inline engine::Node* spriteOf(const std::string& image) {
    auto found = all([&](engine::Node& n) {
        auto* s = dynamic_cast<engine::Sprite*>(&n);
        return s != nullptr && s->imageName() == image;
    });
    return found.empty() ? nullptr : found.front();
}

// The top edge of the highest banner backdrop shown (0 when none is).
inline float backdropTop() {
    float top = 0;
    for (auto* n : all([](engine::Node& n) {
             auto* s = dynamic_cast<engine::Sprite*>(&n);
             return s != nullptr && s->imageName() == "images/blackBg.png";
         }))
        top = std::max(top, n->worldBoundingBox().maxY());
    return top;
}

// The visible, enabled buttons of the running scene other than touch guards (full-screen, or shrunk to
// nothing once the start count is over).
inline std::vector<engine::MenuItem*> buttons() {
    std::vector<engine::MenuItem*> out;
    const engine::Rect area = visible();
    for (auto* n : all([](engine::Node& n) { return dynamic_cast<engine::MenuItem*>(&n) != nullptr; })) {
        auto* item = static_cast<engine::MenuItem*>(n);
        const engine::Rect box = item->worldBoundingBox();
        if (item->isEnabled() && box.size.width < area.size.width - kEps && box.size.width > kEps &&
            box.size.height > kEps)
            out.push_back(item);
    }
    return out;
}

// The result screen's two buttons (the screen's other buttons lie under its dark layer and touch guard).
inline std::vector<engine::MenuItem*> resultButtons() {
    std::vector<engine::MenuItem*> out;
    for (auto* item : buttons()) {
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        auto* picture = sprite ? dynamic_cast<engine::Sprite*>(sprite->normalImage()) : nullptr;
        if (picture &&
            (picture->imageName() == "btn_closeL.png" || picture->imageName() == "challenge_again.png"))
            out.push_back(item);
    }
    return out;
}

// Every button of `shown` wholly inside the visible area, above the banner backdrop, at least 44 browser
// points square, and no two overlapping; `what` names the screen in failures.
inline void expectButtonsFit(const StudyFrame& frame, const std::string& what,
                             const std::vector<engine::MenuItem*>& shown = buttons()) {
    EXPECT_FALSE(shown.empty()) << what;
    const float floor = backdropTop();
    const float least = 44 / browserScale(frame);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect box = shown[i]->worldBoundingBox();
        const std::string name =
            what + " button " + std::to_string(i) + " tag " + std::to_string(shown[i]->tag());
        EXPECT_TRUE(inside(box, visible())) << name;
        EXPECT_GE(box.minY(), floor - kEps) << name;
        EXPECT_GE(box.size.width, least - kEps) << name;
        EXPECT_GE(box.size.height, least - kEps) << name;
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(overlap(box, shown[j]->worldBoundingBox())) << name << " and " << j;
    }
}

}  // namespace studyfit
