// The weak-point list screen: a title bar and a back button over a vertical scroll view holding the list
// of weak questions, moved by the app's own inertial scrolling, with the banner shown below.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "screens/weak/ListScrollLayer.h"

class ListScene : public engine::Layer {
public:
    // Tag of the scroll controller among the screen's children.
    static constexpr int kControllerTag = 1;
    // Points of list height per row, and the height the list has beyond its rows.
    static constexpr float kRowPitch = 38;
    static constexpr float kFixedHeight = 406;
    // Height of the scroll view, the full height of the list's background.
    static constexpr float kViewHeight = 568;
    // Fewer weak questions than this are sized as this many.
    static constexpr int kMinimumRows = 4;

    // A new scene holding one list screen; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Builds the title bar, the back button, the list in its scroll view and its controller, then shows
    // the backdrop and the banner.
    bool init();

    // The back button: hides the backdrop and the banner and returns to the top screen.
    void goStart(engine::MenuItem* item);

    // The list inside the scroll view, and the scroll view.
    ListScrollLayer* list() const { return list_; }
    engine::ScrollView* scrollView() const { return scrollView_; }
    // The screen scale S, from "menuBack.png".
    float scaleFactors() const { return scaleFactors_; }
    // The subject read from "selectSubject" when the screen was built.
    int subject() const { return subject_; }

    std::string typeName() const override { return "ListScene"; }

private:
    void makeInterface();

    int subject_ = 0;
    float scaleFactors_ = 1.0f;
    ListScrollLayer* list_ = nullptr;           // a descendant, inside the scroll view
    engine::ScrollView* scrollView_ = nullptr;  // a child
};
