// The chapter menu's layout from the visible area and the screen scale, its windows, and its ways out.
#include "screens/menu/MenuScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/HandOver.h"
#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/ModalLayer.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/common/ScrollViewController.h"

using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

// Its size sets scale_, and makeInterface covers the screen with the same picture, so elements
// drawn at scale_ keep their proportion to the background. A picture of another size rescales the
// whole screen.
constexpr const char* kBackground = "menuBack.png";
constexpr const char* kMusic = "menu.mp3";
constexpr const char* kResetQuestion = "記録を消しますか？";
// The list is sized for screens up to this many points tall.
constexpr float kShortScreen = 480.0f;

// The list's extra height H before scaling, subjects 1 to 4.
float listHeight(int subject) {
    // Values outside 1 to 4 also take the default branch. The result is multiplied by the screen
    // scale: subject 2 at scale 0.5 gives 530 points.
    switch (subject) {
        case 1:
            return 1100.0f;
        case 2:
        case 3:
            return 1060.0f;
        default:
            return 820.0f;
    }
}

// An image menu item calling `handler` on this screen, in a menu of its own at the origin, at `z`.
template <class Handler>
MenuItemImage* addItem(engine::Node& layer, const std::string& normal, const std::string& selected, int z,
                       Handler handler) {
    // The raw pointer is taken before the item is handed to its menu; the layer owns the menu,
    // which keeps the item alive. One menu per item lets each item have its own z-order.
    auto item = MenuItemImage::create(normal, selected, std::move(handler));
    MenuItemImage* shown = item.get();
    layer.addChild(engine::Menu::create({std::move(item)}), z);
    return shown;
}

std::string numbered(const char* format, int n) {
    char name[32];
    // Output longer than 31 characters is cut, not overrun. "menu_chara%d.png" with 1 gives
    // "menu_chara1.png".
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

std::shared_ptr<engine::Scene> MenuScene::createScene() {
    return sceneWith<MenuScene>();
}

bool MenuScene::init() {
    if (!engine::Layer::init())
        return false;
    const auto [o, v] = kit::visibleArea();
    scale_ = coverScale(kBackground);
    const float s = scale_;
    // Read once per menu: this number picks the character and advice pictures, the list height and
    // the save keys, so they all stay on one subject.
    selectSubjectNum_ = handover::subject();
    const float h = s * listHeight(selectSubjectNum_);

    // Needs scale_ and selectSubjectNum_ set above. It must also run before the meters are
    // refreshed, since that may open the recommendation, whose window and button are created here.
    makeInterface();

    auto list = ScrollLayer::create();
    if (!list)
        return false;
    scrollLayer_ = list.get();
    list->setDelegete(this);
    list->makeInterface();
    // The list's lower-left corner sits at the container's origin; its cards are laid out upwards from it.
    if (v.height <= kShortScreen) {
        list->setContentSize({s * 360, s * 480 + h});
        list->setPosition(0, 0);
    }

    auto view = engine::ScrollView::create();
    scrollView_ = view.get();
    view->setAnchorPoint({0, 0});
    view->setPosition(o);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    a11y::scrollWithKeys(*view);
    addChild(std::move(view), 1);
    scrollView_->addChild(std::move(list));
    if (v.height <= kShortScreen) {
        // With scale 1 and subject 1 the container is 400 + 1100 = 1500 points tall.
        scrollView_->setInnerContainerSize({360, s * 400 + h});
        scrollView_->setContentSize(v);
    }

    // Created after the view is configured, because setTarget switches off the view's inertia and
    // takes its touch callback. The controller only moves the list once it is a child of this
    // layer and gets its per-frame update.
    auto controller = ScrollViewController::create();
    controller->setTarget(scrollView_);
    addChild(std::move(controller), 2, kControllerTag);

    // The banner comes before the meters: refreshing them may open the recommendation, which hides
    // the banner, and the opposite order would show it again over that window.
    showBanner(true);
    scrollLayer_->refreshMeters();

    if (SaveData::loadBool(keys::enterDetail(selectSubjectNum_))) {
        // Within the list's scroll range (from its top at the view's top to its bottom at the view's bottom);
        // a stored position that is no number leaves the list at its top.
        engine::Node* inner = scrollView_->innerContainer();
        // Zero or negative when the content is at least as tall as the view: a 320-point view over
        // a 1500-point container gives -1180, so y may run from -1180 to 0. With shorter content
        // it is positive and both limits equal it. These are the limits the scroll controller
        // holds to, so its next frame leaves the restored position alone.
        const float lowest = scrollView_->contentSize().height - scrollView_->innerContainerSize().height;
        inner->setPositionY(SaveData::loadFinite(keys::scrollPosi(selectSubjectNum_), lowest,
                                                 std::max(0.0f, lowest), inner->position().y));
    }
    if (!SaveData::loadBool(keys::kBgmOff))
        audio::AudioEngine::shared().playBackgroundMusic(kMusic, true);
    // Runs last because margins are computed from the buttons' final boxes; a button moved or
    // scaled afterwards would keep a margin meant for its old place.
    kit::fitTouchTargets(*this);
    return true;
}

void MenuScene::makeInterface() {
    const auto [o, v] = kit::visibleArea();
    const float s = scale_;

    kit::addCoverBackground(*this, kBackground, 0);

    auto title = engine::Sprite::create("menuTitle.png");
    const engine::Size t = title->contentSize();
    title->setScale(s);
    // The sprite is placed by its centre, so half its scaled size is added to or taken from the
    // corner.
    title->setPosition(o.x + t.width * s / 2, o.y + v.height - t.height * s / 2);
    addChild(std::move(title), 2);

    auto character = engine::Sprite::create(numbered("menu_chara%d.png", selectSubjectNum_));
    const engine::Size c = character->contentSize();
    character->setScale(s);
    character->setPosition(o.x + v.width - c.width / 2 * s, o.y + c.height / 2 * s);
    character_ = character.get();
    // Behind the list: on a tall phone the cards fill the screen's width, so a character in front would
    // cover a row's buttons wherever the list stands; behind, it shows between the cards and below the
    // last one.
    addChild(std::move(character), 0);

    // It has no picture and is stretched over the visible area. At z 2 it lies above the list at z
    // 1, and it is added ahead of the back, list and advice close buttons that share its z-order.
    touchBlocker_ = addItem(*this, "", "", 2, [this](MenuItem* item) { touchBackground(item); });
    touchBlocker_->setContentSize(v);
    touchBlocker_->setPosition(o.x + v.width / 2, o.y + v.height / 2);

    MenuItem* back =
        addItem(*this, "btn_back2.png", "btn_back2.png", 2, [this](MenuItem* item) { goStart(item); });
    const engine::Size b = back->contentSize();
    back->setScale(s);
    // With a visible width of 568, origin 0, scale 1 and a 40-point picture, the centre is at 568
    // - 20 - 4 = 544.
    back->setPosition(o.x + v.width - b.width * s / 2 - kit::kBackInset * s,
                      o.y + v.height - b.height * s / 2);
    a11y::mark(*back, a11y::Control::Back);

    MenuItem* list =
        addItem(*this, "btn_check3.png", "btn_check3.png", 2, [this](MenuItem* item) { goList(item); });
    list->setScale(s);
    // Its right edge stops short of the back button by that button's touch margin and a point.
    const float backLeft = back->position().x - b.width * s / 2;
    // A picture drawn 16 points wide needs a 3-point margin to reach 22, so the gap is 4; from 22
    // points up it is 1.
    const float gap = std::max(0.0f, (kit::kMinTouchPoints - b.width * s) / 2) + 1;
    // The position further left wins. With both pictures 40 points wide, visible width 568 and
    // scale 1, the candidates are 495 and 503, so 495 is used; at scale 0.5 they are 540.5 and
    // 534, so the touch gap decides.
    list->setPosition(std::min(back->position().x - (list->contentSize().width * s + 7) * s - 2,
                               backLeft - gap - list->contentSize().width * s / 2),
                      back->position().y);
    a11y::mark(*list, a11y::Control::WeakList);

    // Comes last because the windows are placed from character_ and set the touch blocker's
    // visibility.
    makeWindows(s);
}

void MenuScene::makeWindows(float s) {
    const auto [o, v] = kit::visibleArea();

    auto advice = engine::Sprite::create(numbered("advice%d.png", selectSubjectNum_));
    const engine::Size a = advice->contentSize();
    // Anchored at the lower right corner, so the position below gives the right edge and the
    // bottom, and the picture grows out of that corner when its scale is animated.
    advice->setAnchorPoint({1, 0});
    advice->setScale(s);
    // Raised by 50 points from the centre, but never over the title bar (a frame of 3:4 has too little
    // height for that).
    const float roof =
        o.y + v.height - engine::Sprite::create("menuTitle.png")->contentSize().height * s - s * 2;
    // For a visible height of 320, scale 1, a 40-point title and a 200-point advice picture, the
    // raised bottom would be 110 but the roof of 278 allows only 78, so 78 is used.
    advice->setPosition(o.x + v.width / 2 + a.width * s / 2,
                        std::min(o.y + v.height / 2 - a.height * s / 2 + s * 50, roof - a.height * s));
    const float adviceBottom = advice->position().y;
    adviceWindow_ = advice.get();
    addChild(std::move(advice), 2);

    adviceCloseButton_ = addItem(*this, "btn_advice_close.png", "btn_advice_close2.png", 2,
                                 [this](MenuItem* item) { closeAdvice(item); });
    a11y::mark(*adviceCloseButton_, a11y::Control::AdviceClose);
    adviceCloseButton_->setScale(s * 0.5f);
    adviceCloseButton_->setPosition(o.x + v.width / 2,
                                    adviceBottom + adviceCloseButton_->contentSize().height * s / 2 + s * 10);

    adviceOpenButton_ =
        addItem(*this, "btn_advice.png", "btn_advice.png", 3, [this](MenuItem* item) { appearAdvice(item); });
    a11y::mark(*adviceOpenButton_, a11y::Control::AdviceOpen);
    adviceOpenButton_->setScale(s);
    adviceOpenButton_->setPosition(character_->position().x - character_->contentSize().width / 4 + 15,
                                   character_->position().y - s * 30);
    adviceOpenButton_->setVisible(false);

    auto recommend = engine::Sprite::create("recomend.png");
    const engine::Size r = recommend->contentSize();
    recommend->setScale(s);
    recommend->setPosition(o.x + v.width / 2, o.y + v.height / 2 + 25);
    recommend->setVisible(false);
    // Copied because the close button is placed from it after the sprite has been moved into the
    // layer.
    const Vec2 recommendAt = recommend->position();
    recommendWindow_ = recommend.get();
    addChild(std::move(recommend), 3);

    recommendCloseButton_ = addItem(*this, "btn_advice_close.png", "btn_advice_close2.png", 3,
                                    [this](MenuItem* item) { closeRecomendWindow(item); });
    a11y::mark(*recommendCloseButton_, a11y::Control::RecommendClose);
    recommendCloseButton_->setScale(s * 0.8f);
    recommendCloseButton_->setPosition(
        o.x + v.width / 2 + s * 60,
        recommendAt.y - r.height / 2 * s + recommendCloseButton_->contentSize().height / 2 * s);
    recommendCloseButton_->setVisible(false);

    // Only a stored 1 means closed. The picture is closed by scale 0 rather than by hiding it, so
    // that appearAdvice can grow it back; the close button, open button and touch blocker follow
    // the same flag.
    const bool open = SaveData::loadInt(keys::hideAdvice(selectSubjectNum_)) != 1;
    adviceWindow_->setScale(open ? s : 0.0f);
    adviceCloseButton_->setVisible(open);
    adviceOpenButton_->setVisible(!open);
    touchBlocker_->setVisible(open);
}

void MenuScene::showBanner(bool visible) {
    adBack(visible);
    NativeLauncher::showAd(visible);
}

// The leading :: is needed: inside the class the plain name finds this one-argument member, not
// the free function.
void MenuScene::adBack(bool visible) {
    ::adBack(*this, visible, 0.0f, " MenuScene");
}

void MenuScene::clearObject(int tag) {
    if (getChildByTag(tag) != nullptr)
        removeChildByTag(tag, true);
}

void MenuScene::goStart(MenuItem*) {
    // Stored before leaving, so that init can restore it on a later visit when the subject's
    // enterDetail flag is set.
    saveScrollPosition();
    kit::playTap();
    handover::setFromMenu(1);
    showBanner(false);
    kit::leaveFor(Destination::Top);
}

void MenuScene::goList(MenuItem*) {
    saveScrollPosition();
    kit::playTap();
    kit::leaveFor(Destination::List);
}

void MenuScene::appearAdvice(MenuItem*) {
    kit::playTap();
    SaveData::saveInt(keys::hideAdvice(selectSubjectNum_), 0);
    // The picture reaches full size in 0.1 seconds and the close button appears after 0.3, so the
    // window cannot be closed while it is still growing.
    adviceWindow_->runAction(engine::actions::scaleTo(0.1f, scale_));
    adviceCloseButton_->runAction(
        engine::actions::sequence(engine::actions::delay(0.3f), engine::actions::show()));
    adviceOpenButton_->setVisible(false);
    touchBlocker_->setVisible(true);
}

void MenuScene::closeAdvice(MenuItem*) {
    kit::playTap();
    SaveData::saveInt(keys::hideAdvice(selectSubjectNum_), 1);
    // Set at once, without an action. The opening animation has ended by the time the close button
    // can be tapped, so nothing scales the picture up again.
    adviceWindow_->setScale(0.0f);
    adviceCloseButton_->setVisible(false);
    adviceOpenButton_->setVisible(true);
    touchBlocker_->setVisible(false);
}

void MenuScene::closeRecomendWindow(MenuItem*) {
    // Undoes recomendWindowAppear step by step; the dim layer is found by its tag, as no pointer
    // to it is kept.
    clearObject(kDimTag);
    recommendWindow_->setVisible(false);
    recommendCloseButton_->setVisible(false);
    touchBlocker_->setVisible(false);
    showBanner(true);
}

void MenuScene::touchBackground(MenuItem*) {}

void MenuScene::resetWindowAppear() {
    kit::playTap();
    auto dialog = ModalLayer::create();
    if (!dialog)
        return;
    // The delegate is set and the dialog added to the layer before it opens. A yes comes back
    // through result(). At z 1000 it stands above everything else here, which uses 0 to 3.
    dialog->setDelegete(this);
    ModalLayer* shown = dialog.get();
    addChild(std::move(dialog), 1000);
    shown->open(kResetQuestion);
}

void MenuScene::saveScrollPosition() {
    // The raw y is stored; limits are applied on loading, since the view's size may differ by
    // then.
    SaveData::saveFloat(keys::scrollPosi(selectSubjectNum_), scrollView_->innerContainer()->position().y);
}

void MenuScene::recomendWindowAppear() {
    showBanner(false);
    // Added at z 2 after the screen's buttons, while the recommendation and its close button are
    // at z 3 and stay undimmed.
    addChild(engine::LayerColor::create({0, 0, 0, 180}), 2, kDimTag);
    recommendWindow_->setVisible(true);
    recommendCloseButton_->setVisible(true);
    touchBlocker_->setVisible(true);
}

void MenuScene::result() {
    // This screen keeps no record of which section is meant; the list does.
    scrollLayer_->doReset();
}
