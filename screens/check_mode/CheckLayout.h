// The check screen's fixed elements and where they stand: the title bar and its buttons, the section
// header, the card and its page, the remember and forget characters with their buttons and bubbles, and
// the commentary (commentator, bubble, heading, label, next button), placed from the visible area at the
// screen scale the check screen computes once and hands down.
#pragma once

#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class CheckLayout {
public:
    // What the buttons call.
    struct Handlers {
        engine::MenuItem::Callback back;
        engine::MenuItem::Callback list;
        engine::MenuItem::Callback remember;
        engine::MenuItem::Callback forget;
        engine::MenuItem::Callback next;
    };

    // Builds every element but the background and the card's scroll view onto `screen` at `scale`; the
    // labels and buttons get the check screen's tags. The reveal (commentary) starts hidden and the
    // characters transparent.
    void build(engine::Node& screen, float scale, const Handlers& handlers);

    // The width the card's position "k/n" may take on the count badge at `scale` (points).
    static float positionRoom(float scale);

    // Elements later steps change (children of the screen or of its menus).
    engine::Sprite* headerPlate = nullptr;
    engine::Sprite* cardBack = nullptr;
    engine::Sprite* pageSheet = nullptr;
    engine::Sprite* rememberChara = nullptr;
    engine::MenuItem* rememberButton = nullptr;
    engine::Sprite* rememberBubble = nullptr;
    engine::MenuItem* forgetButton = nullptr;
    engine::Sprite* forgetChara = nullptr;
    engine::Sprite* forgetBubble = nullptr;
    engine::Sprite* commentator = nullptr;
    engine::Sprite* commentBubble = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::Sprite* commentTitle = nullptr;
    engine::Label* commentLabel = nullptr;
    // The width the section title may take, from its left edge to the count badge (points).
    float titleRoom = 0;

private:
    void buildHeader(engine::Node& screen, float scale);
    void buildCard(engine::Node& screen, float scale);
    void buildCharacters(engine::Node& screen, float scale, const Handlers& handlers);
    void buildCommentary(engine::Node& screen, float scale, const Handlers& handlers);
};
