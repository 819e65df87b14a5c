// The test screen's result: what it adds over the dim layer at the end of a run. Numbers are points at
// scale 1 unless they say "unscaled"; each is named where it first places something.
#include "screens/test_mode/TestResult.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "screens/common/Accessible.h"
#include "screens/common/ResultBoard.h"
#include "screens/common/ScreenKit.h"
#include "screens/test_mode/TestScene.h"

namespace act = engine::actions;
using engine::MenuItem;
using engine::Vec2;

namespace {

// The particles' scale against the screen scale.
constexpr float kParticleShare = 0.5f;
// The board's lift above the visible area's middle (unscaled).
constexpr float kBoardLift = 5;
// The character: its scale against the screen scale, its overhang past the board's right edge and its
// lift (unscaled).
constexpr float kCharaShare = 0.9f;
constexpr float kCharaRight = 20;
constexpr float kCharaLift = 20;
// The balloon right of the character's left edge (unscaled) and above its middle.
constexpr float kBalloonRight = 30;
constexpr float kBalloonLift = 70;
// The score plate: its scale against the screen scale and its drop under the board's middle; the digits:
// the hundreds left of the plate's middle, their lift, and their pitch as a part of a digit's width.
constexpr float kPlateShare = 1.1f;
constexpr float kPlateDrop = 5;
constexpr float kHundredsLeft = 70;
constexpr float kDigitsLift = 10;
constexpr float kDigitPitch = 0.8f;
// The rank effect right of the hundreds digit and above it (unscaled).
constexpr float kEffectRight = 30;
constexpr float kEffectLift = 5;

// The result screen's digit label `text` at `at`, added at scale 0 for its pop-in.
engine::Label* addScoreDigit(engine::Node& screen, float s, const char* text, Vec2 at, int tag,
                             bool visible) {
    auto digit = engine::Label::createWithBitmapFont("scrore.fnt", text);
    digit->setScale(s);
    digit->setPosition(at);
    digit->setVisible(visible);
    engine::Label* shown = digit.get();
    screen.addChild(std::move(digit), 5, tag);
    a11y::markText(*shown, "");  // the score plate reads the whole score
    shown->setScale(0);
    return shown;
}

}  // namespace

void TestResult::build(engine::Node& screen, float s, const TestGrade& grade, int correct, int total,
                       MenuItem::Callback close, MenuItem::Callback again) {
    const auto [o, v] = kit::visibleArea();
    const int rank = grade.rank();
    const engine::Size window = screen.contentSize();
    for (int k = 1; k <= 2; ++k) {
        auto effect = engine::ParticleSystem::create(kit::numbered("score%d_%d.plist", rank, k));
        effect->resetSystem();
        effect->setScale(s * kParticleShare);
        effect->setPosition(window.width * s / 2, window.height * s / 2);
        screen.addChild(std::move(effect), 4, k == 1 ? TestScene::kParticle1Tag : TestScene::kParticle2Tag);
    }

    const engine::Sprite* board = addResultBoard(screen, rank, s, kBoardLift, 5, TestScene::kBoardTag);
    const Vec2 boardAt = board->position();
    const engine::Size boardSize = board->contentSize();

    auto chara = engine::Sprite::create(kit::numbered("score_chara%d.png", rank));
    chara->setScale(s * kCharaShare);
    const engine::Size c = chara->contentSize();
    // At the board's right edge, but never past the visible area's.
    chara->setPosition(
        std::min(boardAt.x + boardSize.width * s / 2 - c.width * s * kCharaShare / 2 + kCharaRight,
                 o.x + v.width - c.width * s * kCharaShare / 2),
        boardAt.y + kCharaLift);
    const Vec2 charaAt = chara->position();
    screen.addChild(std::move(chara), 6, TestScene::kCharacterTag);

    auto balloon = engine::Sprite::create(kit::numbered("scoreFukidasi%d.png", rank));
    balloon->setScale(s);
    const engine::Size bl = balloon->contentSize();
    balloon->setPosition(charaAt.x - c.width * s / 2 - bl.width * s / 2 + kBalloonRight,
                         charaAt.y + bl.height * s + kBalloonLift * s);
    screen.addChild(std::move(balloon), 5, TestScene::kBalloonTag);

    addResultButtons(screen, s, *board, 5, TestScene::kCloseMenuTag, TestScene::kAgainMenuTag,
                     std::move(close), std::move(again));
    a11y::announce(kit::numbered("%d問中%d問正解", total, correct));

    auto plate = engine::Sprite::create("score_number.png");
    plate->setScale(s * kPlateShare);
    plate->setPosition(o.x + v.width / 2, boardAt.y - kPlateDrop * s);
    const Vec2 plateAt = plate->position();
    a11y::markText(*plate, kit::numbered("%d点", static_cast<int>(grade.score())));
    screen.addChild(std::move(plate), 100, TestScene::kScorePlateTag);

    engine::Label* hundreds =
        addScoreDigit(screen, s, "1", {plateAt.x - kHundredsLeft * s, plateAt.y + kDigitsLift * s},
                      TestScene::kHundredsTag, grade.showsHundreds());
    const engine::Size h = hundreds->contentSize();
    const Vec2 hundredsAt = hundreds->position();
    engine::Label* tens = addScoreDigit(screen, s, kit::numbered("%d", grade.tens()).c_str(),
                                        {hundredsAt.x + h.width * s * kDigitPitch, hundredsAt.y},
                                        TestScene::kTensTag, grade.showsTens());
    engine::Label* units = addScoreDigit(screen, s, kit::numbered("%d", grade.units()).c_str(),
                                         {tens->position().x + h.width * s * kDigitPitch, hundredsAt.y},
                                         TestScene::kUnitsTag, true);

    auto effect = engine::Sprite::create(kit::numbered("effect%d.png", rank));
    effect->setPosition(hundredsAt.x + kEffectRight,
                        hundredsAt.y + h.height / 4 + effect->contentSize().height * s / 4 + kEffectLift);
    engine::Sprite* rankEffect = effect.get();
    screen.addChild(std::move(effect), 5, TestScene::kRankEffectTag);
    rankEffect->setScale(0);

    for (engine::Label* digit : {hundreds, tens, units})
        digit->runAction(act::sequence(
            act::delay(0.1f), act::ease(act::scaleTo(0.15f * s, 1.25f * s), engine::Easing::BounceIn),
            act::ease(act::scaleTo(0.25f * s, 0.75f * s), engine::Easing::BounceOut)));
    rankEffect->runAction(
        act::sequence(act::delay(0.1f), act::ease(act::scaleTo(0.15f * s, s), engine::Easing::BounceIn),
                      act::ease(act::scaleTo(0.2f * s, 0.5f * s), engine::Easing::BounceOut)));
}
