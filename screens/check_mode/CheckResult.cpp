// The check screen's result: what it adds over the dark layer at the end of a run. Numbers are points at
// scale 1 unless they say "unscaled"; each is named where it first places something.
#include "screens/check_mode/CheckResult.h"

#include <string>
#include <utility>

#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "screens/check_mode/DetailScene.h"
#include "screens/common/Accessible.h"
#include "screens/common/ResultBoard.h"
#include "screens/common/ScreenKit.h"

namespace act = engine::actions;
using engine::MenuItem;
using engine::Vec2;

namespace {

// The board's lift above the visible area's middle (also the score's).
constexpr float kBoardLift = 5;
// Below this visible width (points) the character is placed by the board's drawn width, else by its
// picture's.
constexpr float kNarrow = 180;
constexpr float kBoardShare = 0.9f;
// The character: its scale against the screen scale, its inset from the board's right edge and its lift
// (unscaled).
constexpr float kCharaShare = 0.9f;
constexpr float kCharaRight = 15;
constexpr float kCharaLift = 20;
// The bubble: drawn 0.1 below the screen scale, right of the character's left edge and above its middle.
constexpr float kBubbleShrink = 0.1f;
constexpr float kBubbleRight = 65;
constexpr float kBubbleLift = 70;
// The remembered count at this part of the visible width; the total right of it, the separator between
// (right, down), and the effect over the count (right; down, unscaled).
constexpr float kScoreAcross = 0.28f;
constexpr float kTotalRight = 85;
constexpr float kSeparatorRight = 65;
constexpr float kSeparatorDrop = 5;
constexpr float kEffectRight = 50;
constexpr float kEffectDrop = 20;

}  // namespace

void CheckResult::build(engine::Node& screen, float sf, int g, int remembered, int questions,
                        MenuItem::Callback close, MenuItem::Callback again) {
    const auto [o, v] = kit::visibleArea();
    const engine::Size scene = screen.contentSize();
    for (int k = 1; k <= 2; ++k) {
        auto particles = engine::ParticleSystem::create(kit::numbered("score%d_%d.plist", g, k));
        particles->setPosition(scene.width * sf / 2, scene.height * sf / 2);
        particles->setContentSize(scene);
        particles->resetSystem();
        particles->setScale(0.5f * sf);
        screen.addChild(std::move(particles), 4,
                        k == 1 ? DetailScene::kParticles1Tag : DetailScene::kParticles2Tag);
    }

    const engine::Sprite* panel = addResultBoard(screen, g, sf, kBoardLift * sf, 5, DetailScene::kPanelTag);
    const engine::Size p = panel->contentSize();
    const Vec2 panelAt = panel->position();

    auto chara = engine::Sprite::create("score_chara" + std::to_string(g) + ".png");
    const engine::Size c = chara->contentSize();
    chara->setScale(kCharaShare * sf);
    const float panelHalf = v.width < kNarrow ? p.width * sf * kBoardShare / 2 : p.width * sf / 2;
    chara->setPosition(panelAt.x + panelHalf - c.width * sf * kCharaShare / 2 + kCharaRight * sf,
                       panelAt.y + kCharaLift);
    const Vec2 charaAt = chara->position();
    screen.addChild(std::move(chara), 6, DetailScene::kCharaTag);

    auto bubble = engine::Sprite::create("scoreFukidasi" + std::to_string(g) + ".png");
    const engine::Size b = bubble->contentSize();
    bubble->setScale(sf - kBubbleShrink);
    bubble->setPosition(charaAt.x - c.width * sf / 2 - b.width * sf / 2 + kBubbleRight * sf,
                        charaAt.y + b.height * sf + kBubbleLift * sf);
    screen.addChild(std::move(bubble), 5, DetailScene::kBubbleTag);

    const ResultButtons buttons =
        addResultButtons(screen, sf, *panel, 5, DetailScene::kCloseTag, DetailScene::kChallengeTag,
                         std::move(close), std::move(again));
    buttons.close->setTag(DetailScene::kCloseTag);
    buttons.again->setTag(DetailScene::kChallengeTag);

    auto score = engine::Label::createWithBitmapFont("scrore.fnt", std::to_string(remembered),
                                                     engine::HAlign::Center, 15);
    score->setPosition(o.x + kScoreAcross * v.width, o.y + v.height / 2 + kBoardLift * sf);
    score->setScale(0);
    a11y::markText(*score, "覚えた " + std::to_string(remembered) + "問");
    const Vec2 scoreAt = score->position();
    const float scoreHeight = score->contentSize().height;
    score->runAction(act::sequence(act::delay(0.1f),
                                   act::ease(act::scaleTo(0.25f * sf, 0.75f * sf), engine::Easing::BounceIn),
                                   act::ease(act::scaleTo(0.6f * sf, 0.4f * sf), engine::Easing::BounceOut)));
    screen.addChild(std::move(score), 5, DetailScene::kScoreTag);

    auto total = engine::Label::createWithBitmapFont("scrore.fnt", std::to_string(questions),
                                                     engine::HAlign::Center, 15);
    total->setPosition(scoreAt.x + kTotalRight * sf, scoreAt.y);
    total->setScale(0);
    a11y::markText(*total, "全" + std::to_string(questions) + "問");
    total->runAction(act::sequence(
        act::delay(0.1f), act::ease(act::scaleTo(0.25f * sf, 0.75f * sf), engine::Easing::BounceIn),
        act::ease(act::scaleTo(0.6f * sf, 0.38f * sf), engine::Easing::BounceOut)));
    screen.addChild(std::move(total), 5, DetailScene::kTotalTag);

    auto separator = engine::Sprite::create("check_number.png");
    separator->setScale(0.8f * sf);
    separator->setPosition(scoreAt.x + kSeparatorRight * sf, scoreAt.y - kSeparatorDrop * sf);
    screen.addChild(std::move(separator), 100, DetailScene::kSeparatorTag);

    auto effect = engine::Sprite::create("effect" + std::to_string(g) + ".png");
    effect->setPosition(scoreAt.x + kEffectRight * sf,
                        scoreAt.y + scoreHeight / 2 + effect->contentSize().height * sf / 4 - kEffectDrop);
    effect->setScale(0);
    effect->runAction(act::sequence(act::delay(0.1f),
                                    act::ease(act::scaleTo(0.15f, 1.0f), engine::Easing::BounceIn),
                                    act::ease(act::scaleTo(0.1f, 0.3f), engine::Easing::BounceOut)));
    screen.addChild(std::move(effect), 5, DetailScene::kEffectTag);
}
