// The shared part of the two result screens, placed from the visible area and the screen scale.
#include "screens/common/ResultBoard.h"

#include <string>
#include <utility>

#include "screens/common/Accessible.h"
#include "screens/common/FrameButtons.h"
#include "screens/common/ScreenKit.h"

namespace {
// The board's scale relative to the screen scale.
constexpr float kBoardScale = 0.9f;
// The gap between the board and the buttons, and between each button and the middle line (points at
// scale 1).
constexpr float kButtonGap = 5;
constexpr float kButtonSpread = 15;
// The part of the close button's width the challenge-again button keeps clear of the middle line.
constexpr float kCloseWidthShare = 0.9f;
}  // namespace

engine::Sprite* addResultBoard(engine::Node& layer, int rank, float scale, float lift, int z, int tag) {
    const auto [o, v] = kit::visibleArea();
    auto board = engine::Sprite::create("check_back" + std::to_string(rank) + ".png");
    board->setScale(kBoardScale * scale);
    board->setPosition(o.x + v.width / 2, o.y + v.height / 2 + lift);
    engine::Sprite* shown = board.get();
    layer.addChild(std::move(board), z, tag);
    return shown;
}

ResultButtons addResultButtons(engine::Node& layer, float scale, const engine::Sprite& board, int z,
                               int closeMenuTag, int againMenuTag, engine::MenuItem::Callback close,
                               engine::MenuItem::Callback again) {
    const auto [o, v] = kit::visibleArea();
    const float boardBottom = board.position().y - board.contentSize().height * scale * kBoardScale / 2;
    // Each button is placed with the other's width, so both exist before either is placed.
    engine::MenuItem* closeItem =
        addSoloButton(layer, "btn_closeL.png", "btn_closeL2.png", z, std::move(close), closeMenuTag);
    engine::MenuItem* againItem = addSoloButton(layer, "challenge_again.png", "challenge_again2.png", z,
                                                std::move(again), againMenuTag);
    a11y::mark(*closeItem, a11y::Control::ResultClose);
    a11y::mark(*againItem, a11y::Control::Retry);
    closeItem->setScale(scale);
    againItem->setScale(scale);
    closeItem->setPosition(
        o.x + v.width / 2 - againItem->contentSize().width * scale / 2 - kButtonSpread * scale,
        boardBottom - closeItem->contentSize().height * scale / 2 - kButtonGap * scale);
    againItem->setPosition(o.x + v.width / 2 + closeItem->contentSize().width * scale * kCloseWidthShare / 2 +
                               kButtonSpread * scale,
                           closeItem->position().y);
    return {closeItem, againItem};
}
