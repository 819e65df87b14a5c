// The chapter menu of one subject: background, title bar, the subject's character, back and weak-point
// list buttons, the chapter list in a scroll view with the app's own momentum, and over it the advice
// window, the recommendation window and the reset confirmation.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "screens/common/ModalLayerDelegate.h"
#include "screens/menu/ScrollLayer.h"
#include "screens/menu/ScrollLayerDelegate.h"

class MenuScene : public engine::Layer, public ScrollLayerDelegate, public ModalLayerDelegate {
public:
    // Tag of the dim layer under the recommendation window.
    static constexpr int kDimTag = 201;
    // Tag of the scroll controller.
    static constexpr int kControllerTag = 1;

    // A new scene holding one menu of the subject under "selectSubject"; null when it cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Builds the menu: interface, chapter list and scroll view, banner, meters (which may open the
    // recommendation), saved scroll position, music.
    bool init();

    // The back button: back to the top screen.
    void goStart(engine::MenuItem* item);
    // The weak-point list button.
    void goList(engine::MenuItem* item);
    // Opens the advice again (and keeps it open on later visits until it is closed).
    void appearAdvice(engine::MenuItem* item);
    // Closes the advice (and keeps it closed on later visits).
    void closeAdvice(engine::MenuItem* item);
    // Closes the recommendation and shows the banner again.
    void closeRecomendWindow(engine::MenuItem* item);
    // The touch blocker's callback: takes the tap and does nothing.
    void touchBackground(engine::MenuItem* item);
    // Removes the child with `tag` (with cleanup), if there is one.
    void clearObject(int tag);
    // Adds the banner backdrop, shown or hidden.
    void adBack(bool visible);

    // Opens the confirmation dialog for the reset button the list last had touched.
    void resetWindowAppear() override;
    // Stores the list's scroll position for this subject.
    void saveScrollPosition() override;
    // Dims the screen, hides the banner and shows the recommendation.
    void recomendWindowAppear() override;
    // The dialog's yes: the list clears the section.
    void result() override;

    // The chapter list and the scroll view holding it.
    ScrollLayer* scrollLayer() const { return scrollLayer_; }
    engine::ScrollView* scrollView() const { return scrollView_; }
    // The advice picture (scale 0 while closed) and its close and open buttons.
    engine::Sprite* adviceWindow() const { return adviceWindow_; }
    engine::MenuItem* adviceCloseButton() const { return adviceCloseButton_; }
    engine::MenuItem* adviceOpenButton() const { return adviceOpenButton_; }
    // The full-screen item that takes taps while a window is open.
    engine::MenuItem* touchBlocker() const { return touchBlocker_; }
    // The recommendation picture and its close button.
    engine::Sprite* recommendWindow() const { return recommendWindow_; }
    engine::MenuItem* recommendCloseButton() const { return recommendCloseButton_; }
    std::string typeName() const override { return "MenuScene"; }

private:
    void makeInterface();
    void makeWindows(float s);
    // The backdrop and the banner together.
    void showBanner(bool visible);

    float scale_ = 1.0f;
    int selectSubjectNum_ = 0;
    // Children of this layer (or of its scroll view), not owned here.
    ScrollLayer* scrollLayer_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* adviceWindow_ = nullptr;
    engine::MenuItem* adviceCloseButton_ = nullptr;
    engine::MenuItem* adviceOpenButton_ = nullptr;
    engine::MenuItem* touchBlocker_ = nullptr;
    engine::Sprite* recommendWindow_ = nullptr;
    engine::MenuItem* recommendCloseButton_ = nullptr;
};
