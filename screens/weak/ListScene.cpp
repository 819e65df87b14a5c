// The list screen's own interface, the list's size from its row count, and the way back to the top.
#include "screens/weak/ListScene.h"

#include <algorithm>

#include "content/HandOver.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/host/Log.h"
#include "screens/common/Accessible.h"
#include "screens/common/AdBack.h"
#include "screens/common/NativeLauncher.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenScale.h"
#include "screens/common/ScrollViewController.h"
#include "screens/common/TitleBar.h"

std::shared_ptr<engine::Scene> ListScene::createScene() {
    return sceneWith<ListScene>();
}

bool ListScene::init() {
    if (!engine::Layer::init())
        return false;
    subject_ = handover::subject();
    // The background covers the frame; the list is laid out at the study screens' scale, which a tablet
    // holds at the height's.
    const engine::Sprite* background = kit::addCoverBackground(*this, "menuBack.png", 0);
    scaleFactors_ = layoutScale(background->contentSize(), 0);
    makeInterface();

    auto list = ListScrollLayer::create();
    if (!list)
        return false;
    const int count = list->getQuestionCount();
    host::logf("ListScene", "quesC:%d", count);
    const int rows = std::max(list->shownRows(), kMinimumRows);
    list->setSelectSubjectNum(subject_);
    list->makeInterface();
    const auto [o, v] = kit::visibleArea();
    const float offered = kRowPitch * static_cast<float>(rows) + kFixedHeight;
    const float raised = list->raiseAboveBanner(rows);
    list->setContentSize({v.width, offered + raised});
    list_ = list.get();

    auto scroll = engine::ScrollView::create();
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setBounceEnabled(false);
    scroll->setScrollBarEnabled(false);
    a11y::scrollWithKeys(*scroll);
    scroll->setPosition(0, 0);
    scrollView_ = scroll.get();
    addChild(std::move(scroll), 1);
    scrollView_->addChild(std::move(list));
    // The view reaches from the design space's left edge, the list only over the visible width: an inner
    // container narrower or lower than the view would be held off by the difference by the controller
    // (shifting the rows right by the visible origin), so it is never made smaller than the view. What the
    // list was raised by is added below, so that its top stays where the offered height puts it.
    const engine::Size view{o.x + v.width, kViewHeight};
    scrollView_->setInnerContainerSize(
        {std::max(v.width, view.width), std::max(offered, view.height) + raised});
    scrollView_->setContentSize(view);

    auto controller = ScrollViewController::create();
    if (!controller)
        return false;
    controller->setTarget(scrollView_);
    addChild(std::move(controller), 2, kControllerTag);

    adBack(*this, true);
    NativeLauncher::showAd(true);
    kit::fitTouchTargets(*this);
    return true;
}

void ListScene::makeInterface() {
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactors_;

    addTitleBar(*this, s, 2);

    auto back = engine::MenuItemImage::create("btn_back2.png", "btn_back2.png",
                                              [this](engine::MenuItem* item) { goStart(item); });
    const engine::Size b = back->contentSize();
    a11y::mark(*back, a11y::Control::Back);
    back->setScale(s);
    back->setPosition(o.x + v.width - b.width * s / 2 - kit::kBackInset * s,
                      o.y + v.height - b.height * s / 2);
    addChild(engine::Menu::create({back}), 2);
}

void ListScene::goStart(engine::MenuItem*) {
    adBack(*this, false);
    NativeLauncher::showAd(false);
    kit::backToTop();
}
