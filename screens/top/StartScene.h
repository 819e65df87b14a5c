// The top screen: four subject buttons with score meters, the weak-point list, settings and information
// buttons, and three store links. After the launch screen the meters fill one after another; on a return
// from another screen they are set at once and the opening music plays.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "screens/common/Navigation.h"

class StartScene : public engine::Layer {
public:
    // Tags of the children the screen finds again (add the subject index 0 to 3).
    static constexpr int kSubjectButtonTag = 100;
    static constexpr int kMeterBarTag = 200;
    static constexpr int kPercentLabelTag = 300;
    static constexpr int kPerfectMarkTag = 400;
    // Frames each meter has before the next may start.
    static constexpr int kFramesPerMeter = 30;

    // A new scene holding one start screen; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Builds the interface, stores the four subject scores, then either starts the meter animation (after
    // the launch screen) or sets the meters at once and plays the opening music (a return).
    bool init();

    // A subject button: stores "selectSubject" and opens that subject's chapter menu.
    void goMenu(engine::MenuItem* item);
    // The weak-point list button.
    void goList(engine::MenuItem* item);
    // The settings button.
    void goSetting(engine::MenuItem* item);
    // The information button.
    void goInfo(engine::MenuItem* item);
    // A link button (tags 1 to 3): opens the store page of this app or of a sibling app.
    void linkSelect(engine::MenuItem* item);

    // One frame of the meter animation.
    void update(float dt) override;
    // Frames of the meter animation run so far.
    int frameCounter() const { return frameCounter_; }
    std::string typeName() const override { return "StartScene"; }

private:
    void makeInterface();
    void makeSubject(int index, float scale);
    void makeLinks(float scale);
    void showMeter(int index, float percent);
    // The tap sound, the animation and the music stopped, then the screen of `to` with a fade (if the
    // build has it).
    void leaveFor(Destination to);

    int frameCounter_ = 0;
    engine::Menu* menu_ = nullptr;  // a child: the one menu holding every button
};
