// The top screen's layout from the visible area and the background scale S, its per-frame meter animation
// and its handlers.
#include "screens/top/StartScene.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/Progress.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/host/Log.h"
#include "platform/host/UrlOpener.h"
#include "screens/common/Accessible.h"
#include "screens/common/Config.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"

using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

// Subjects are indexed 0 to 3 on this screen and numbered 1 to 4 in picture names, score keys and
// the hand-over. Index i gives the child tags, i + 1 the subject number.
constexpr int kSubjects = 4;
// Percentage points a meter gains per frame. A full meter takes 100 / 5 = 20 frames, within its
// 30-frame slot. With a step under about 3.4 a full meter would overrun its slot, and the next one
// would miss the exact frame on which update plays its sound.
constexpr float kMeterStep = 5.0f;
constexpr float kFull = 100.0f;
constexpr float kNarrowWidth = 180.0f;
constexpr const char* kMeterSound = "ScoreBarShow.mp3";
constexpr const char* kPerfectSound = "PerfectMarkShow.mp3";
constexpr const char* kOpeningMusic = "Science_app_opening_1.mp3";
// What the three store links open, for screen readers.
constexpr const char* kLinkNames[] = {"このアプリのストアページ", "Tessaly のストアページ",
                                      "Orvine のストアページ"};

void playEffect(const char* file) {
    audio::AudioEngine::shared().playEffect(file, 1.0f, 0.0f, 1.0f);
}

std::string percentText(int value) {
    return std::to_string(value) + "%";
}

}  // namespace

std::shared_ptr<engine::Scene> StartScene::createScene() {
    return sceneWith<StartScene>();
}

// The interface comes first on both paths: it creates the meters and stores the four subject
// scores that showMeter and update then work from.
bool StartScene::init() {
    if (!engine::Layer::init())
        return false;
    frameCounter_ = 0;
    makeInterface();
    kit::fitTouchTargets(*this);
    // Any value but 1 takes the animated path: update is scheduled and no music starts here. The
    // value 1 sets the meters directly, so update is never scheduled and the frame counter stays
    // 0.
    if (handover::fromMenu() != 1) {
        SaveData::saveInt(keys::kInterCount, 1);
        scheduleUpdate();
        return true;
    }
    if (!SaveData::loadBool(keys::kBgmOff))
        audio::AudioEngine::shared().playBackgroundMusic(kOpeningMusic, false);
    // The flag is used up here, so the next start screen animates again unless another screen sets
    // it to 1 first.
    handover::setFromMenu(0);
    for (int i = 0; i < kSubjects; ++i)
        showMeter(i, SaveData::loadFinite(keys::subjectScore(i + 1), 0.0f, 100.0f));
    return true;
}

// Sets menu_ before makeSubject and makeLinks run, because both add their buttons to it.
void StartScene::makeInterface() {
    const auto [o, v] = kit::visibleArea();

    auto background = engine::Sprite::create("topBack.png");
    const float s = coverScale(background->contentSize());
    // The scale s is taken from "topBack.png" before the picture is swapped, so the narrow
    // background does not change the scale of the buttons and meters.
    if (v.width < kNarrowWidth) {
        background->setTexture("topBack_X.png");
        background->setScale(0.7f * s);
    } else {
        background->setScale(s);
    }
    background->setPosition(o.x + v.width / 2, o.y + v.height / 2);
    addChild(std::move(background), 0);

    auto menu = engine::Menu::create();
    menu_ = menu.get();
    addChild(std::move(menu), 1);

    auto setting = MenuItemImage::create("btn_setting.png", "btn_setting.png",
                                         [this](MenuItem* item) { goSetting(item); });
    a11y::mark(*setting, a11y::Control::Settings);
    setting->setScale(s);
    setting->setPosition(o.x + 0.10f * v.width, o.y + v.height - 0.80f * v.height);
    // Position and width are copied now because the pointer is empty after the move below, and the
    // list button is placed from them.
    const Vec2 settingAt = setting->position();
    const float settingWidth = setting->contentSize().width;
    menu_->addChild(std::move(setting));

    engine::SpriteFrameCache::shared().addSheet("nigate_btn.plist");
    auto nigate = engine::Sprite::createWithFrameName("nigate1.png");
    auto blink = engine::Animation::fromFrameNames("nigate%d.png", 1, 7, 0.1f);
    nigate->runAction(engine::actions::repeatForever(engine::actions::sequence(
        std::make_unique<engine::Animate>(std::move(blink)), engine::actions::delay(2.0f))));
    auto list = engine::MenuItemSprite::create(nigate, nigate, [this](MenuItem* item) { goList(item); });
    a11y::mark(*list, a11y::Control::WeakList);
    list->setScale(s);
    list->setPosition(settingAt.x + settingWidth / 2 + list->contentSize().width * s / 2, settingAt.y);
    menu_->addChild(std::move(list));

    for (int i = 0; i < kSubjects; ++i)
        makeSubject(i, s);
    makeLinks(s);
}

// Builds one subject's button, meter, percentage label and perfect mark. Index i fills a
// two-by-two grid: i % 2 is the column and i / 2 the row, so index 3 is the right button of the
// lower row. The meter parts are placed from the button's final position.
void StartScene::makeSubject(int i, float s) {
    const auto [o, v] = kit::visibleArea();
    char normal[32], pressed[32];
    std::snprintf(normal, sizeof normal, "btn%d_blue.png", i + 1);
    std::snprintf(pressed, sizeof pressed, "btn%d_black.png", i + 1);
    auto button = MenuItemImage::create(normal, pressed, [this](MenuItem* item) { goMenu(item); });
    const engine::Size b = button->contentSize();
    button->setScale(s);
    // The frame's own steps, where they keep the two columns apart and inside the visible width; else the
    // buttons stand side by side with a small gap, the pair inside the visible area.
    const float w = b.width * s, h = b.height * s, gap = 2.0f * s;
    // The pitch between columns is the larger of 5/8 of the unscaled width and the scaled width
    // plus a gap. For a 160-point button, s = 0.5 compares 100 with 81 and keeps 100; s = 0.7
    // compares 100 with 113.4 and takes 113.4.
    const float across = std::max(5.0f / 8.0f * b.width, w + gap);
    const float down = std::max(7.0f / 8.0f * b.height, h + gap);
    // Keeps both columns a gap away from the visible edges. std::clamp requires its lower bound
    // not to exceed the upper one, so the visible width must hold across + w + 2 * gap.
    const float left =
        std::clamp(o.x + 0.19f * v.width, o.x + w / 2 + gap, o.x + v.width - across - w / 2 - gap);
    button->setPosition(left + across * static_cast<float>(i % 2),
                        o.y + v.height - 0.53f * v.height - down * static_cast<float>(i / 2));
    // goMenu turns this tag back into the subject number by subtracting 99, so the base tag and
    // that constant must change together.
    button->setTag(kSubjectButtonTag + i);
    a11y::mark(*button, a11y::Control::Subject, a11y::subjectName(i + 1));
    const Vec2 at = button->position();
    menu_->addChild(std::move(button));

    // While the meter is built its subject's score is computed and stored.
    const int subject = i + 1;
    const float score = progress::updateSubjectScore(subject);
    // Turns the percentage back into a question count for the log line: 37.5 % of 40 questions
    // gives 15. Rounding keeps a product such as 14.9999 from being logged as 14.
    const auto answered = static_cast<int>(
        std::lround(score / 100.0f * static_cast<float>(SubjectData::questionTotal(subject))));
    host::logf("StartScene", "%d score:%f,%d", subject, static_cast<double>(score), answered);

    auto back = engine::Sprite::create("topMeter_back.png");
    const engine::Size m = back->contentSize();
    back->setScale(s);
    back->setPosition(at.x, at.y - b.height * s / 2 - m.height * s / 2 - s);
    const Vec2 backAt = back->position();
    addChild(std::move(back), 1);

    auto bar = engine::ProgressBar::create(engine::Sprite::create("topMeter_red.png"));
    bar->setMidpoint({0.0f, 0.5f});
    bar->setBarChangeRate({1.0f, 0.0f});
    // With the anchor on the left edge, the bar's position is the backing's left end, half the
    // backing's scaled width from its centre.
    bar->setAnchorPoint({0.0f, 0.5f});
    bar->setScale(s);
    bar->setPosition(backAt.x - m.width * s / 2, backAt.y);
    // Starting at 0 is what makes update see a meter still to fill; showMeter overwrites it on a
    // return.
    bar->setPercentage(0);
    addChild(std::move(bar), 1, kMeterBarTag + i);

    constexpr engine::Size kLabelBox{50, 12};
    // The font is created at 28 * s and the node is then scaled by 0.5, so the text appears at 14
    // * s.
    auto label = engine::Label::createWithFontFile("0%", "arial.ttf", 28 * s, kLabelBox,
                                                   engine::HAlign::Right, engine::VAlign::Center);
    label->setScale(0.5f);
    label->setTextColor({0, 0, 0});
    label->setPosition(backAt.x - kLabelBox.width * s / 2 - 8 * s, backAt.y);
    addChild(std::move(label), 1, kPercentLabelTag + i);

    auto perfect = engine::Sprite::create("perfect.png");
    perfect->setScale(s);
    perfect->setPosition(at.x + b.width * s / 2 - 10 * s, at.y + 20 * s);
    // Hidden until the meter stands at 100: showMeter reveals it at once, update when the bar
    // arrives there.
    perfect->setVisible(false);
    addChild(std::move(perfect), 2, kPerfectMarkTag + i);
}

void StartScene::makeLinks(float s) {
    const auto [o, v] = kit::visibleArea();

    auto band = engine::Sprite::create("whiteBg.png");
    const engine::Size w = band->contentSize();
    band->setScale(0.5f, 0.45f);
    band->setPosition(v.width / 2 + o.x - w.width * s + 85, o.y + w.height * s / 2 - 2);
    addChild(std::move(band), 0);

    for (int j = 0; j < 3; ++j) {
        char name[32];
        std::snprintf(name, sizeof name, "link%d.png", j + 1);
        auto link = MenuItemImage::create(name, name, [this](MenuItem* item) { linkSelect(item); });
        const engine::Size l = link->contentSize();
        link->setScale(s);
        // The links sit one scaled width apart plus 3 points, around the centre. With a scaled
        // width of 30 their offsets are -30, 3 and 36.
        link->setPosition(v.width / 2 + o.x - l.width * s + static_cast<float>(j) * l.width * s + 3.0f * j,
                          o.y + l.height * s / 2 + 9);
        // linkSelect chooses the store page by this tag, so the order of kLinkNames must match its
        // cases.
        link->setTag(j + 1);
        a11y::mark(*link, a11y::Control::StoreLink, kLinkNames[j]);
        menu_->addChild(std::move(link));
    }

    auto info =
        MenuItemImage::create("icon-info.png", "icon-info.png", [this](MenuItem* item) { goInfo(item); });
    // This sprite is created only to measure its width and is never added to the screen.
    auto linkWidth = engine::Sprite::create("btn_link.png")->contentSize().width;
    a11y::mark(*info, a11y::Control::Info);
    info->setScale(s);
    info->setPosition(o.x + v.width - linkWidth * s / 2 - 10, o.y + 36 * s / 2 + 7);
    menu_->addChild(std::move(info));
}

// Sets one meter without animation. The label drops the fraction while the mark needs exactly 100,
// so 99.6 shows "99%" and no mark.
void StartScene::showMeter(int i, float percent) {
    if (auto* bar = childByTag<engine::ProgressBar>(kMeterBarTag + i))
        bar->setPercentage(percent);
    if (auto* label = childByTag<engine::Label>(kPercentLabelTag + i))
        label->setString(percentText(static_cast<int>(percent)));
    if (auto* mark = childByTag<engine::Sprite>(kPerfectMarkTag + i))
        mark->setVisible(percent == kFull);
}

// Each frame walks the subjects in order and moves at most one bar, the first one below its stored
// score. A filled bar is passed over, but the walk goes beyond it only once its 30 frames are
// over. Subjects 1 to 4 therefore get their turn from frames 1, 31, 61 and 91, and a subject with
// score 0 silently waits out its slot.
void StartScene::update(float) {
    ++frameCounter_;
    for (int k = 1; k <= kSubjects; ++k) {
        auto* bar = childByTag<engine::ProgressBar>(kMeterBarTag + k - 1);
        if (bar == nullptr)
            return;
        const float target = SaveData::loadFinite(keys::subjectScore(k), 0.0f, 100.0f);
        const float current = bar->percentage();
        if (current < target) {
            // True only on the first frame of the subject's slot, so the sound plays once per
            // meter and not at all for a score of 0.
            if (frameCounter_ == kFramesPerMeter * (k - 1) + 1)
                playEffect(kMeterSound);
            // The last step lands on the target itself and never passes it: a score of 12 runs 0,
            // 5, 10, 12. This is also what ends the filling, since current < target is then false.
            const bool stepMore = current + kMeterStep < target;
            const float shown = stepMore ? current + kMeterStep : target;
            bar->setPercentage(shown);
            const int text = stepMore ? static_cast<int>(current) + static_cast<int>(kMeterStep)
                                      : static_cast<int>(target);
            if (auto* label = childByTag<engine::Label>(kPercentLabelTag + k - 1))
                label->setString(percentText(text));
            // Reached once per full meter, because on later frames the bar already equals its
            // target and this branch is skipped.
            if (shown >= kFull) {
                playEffect(kPerfectSound);
                if (auto* mark = childByTag<engine::Sprite>(kPerfectMarkTag + k - 1))
                    mark->setVisible(true);
            }
            return;
        }
        // The last meter has no slot to wait out: once it is at its target the animation stops for
        // good.
        if (k == kSubjects) {
            unscheduleUpdate();
            return;
        }
        // Holds the next meter back until this one's slot is over, even if it filled early.
        if (frameCounter_ <= kFramesPerMeter * k)
            return;
    }
}

void StartScene::leaveFor(Destination to) {
    kit::playTap();
    unscheduleUpdate();
    audio::AudioEngine::shared().stopBackgroundMusic();
    kit::leaveFor(to);
}

// Follows the same steps as leaveFor, but also stores the chosen subject, which has to happen
// before the change of screen.
void StartScene::goMenu(MenuItem* item) {
    kit::playTap();
    unscheduleUpdate();
    host::logf("StartScene", "Tag,%d", item->tag());
    // Tags 100 to 103 become subjects 1 to 4.
    handover::setSubject(item->tag() - 99);
    audio::AudioEngine::shared().stopBackgroundMusic();
    kit::leaveFor(Destination::Menu);
}

void StartScene::goList(MenuItem*) {
    leaveFor(Destination::List);
}

void StartScene::goSetting(MenuItem*) {
    leaveFor(Destination::Setting);
}

void StartScene::goInfo(MenuItem*) {
    leaveFor(Destination::Info);
}

// Leaves the meter animation and the music running, unlike the buttons that change the screen.
void StartScene::linkSelect(MenuItem* item) {
    kit::playTap();
    host::logf("StartScene", "Tag,%d", item->tag());
    // Stays null only for an unknown tag, and that case returns before the id is joined to the
    // prefix, which must not be done with a null pointer.
    const char* id = nullptr;
    switch (item->tag()) {
        case 1:
            id = config::kStoreIdThisApp;
            break;
        case 2:
            id = config::kStoreIdTessaly;
            break;
        case 3:
            id = config::kStoreIdOrvine;
            break;
        default:
            return;
    }
    host::UrlOpener::shared().open(std::string(config::kStorePagePrefix) + id);
}
