// The information screen: the credits picture, a button to the publisher's error-report page and a close
// button back to the top screen.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"

class InfoScene : public engine::Layer {
public:
    // A new scene holding one information screen; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    bool init();
    // The report button: opens the error-report page (over HTTPS) in the browser.
    void link(engine::MenuItem* item);
    // The close button: to the top screen.
    void back(engine::MenuItem* item);
    std::string typeName() const override { return "InfoScene"; }

    // The close button's scale for the screen scale s: s - 0.2 while that stays above 0, else s.
    static float closeButtonScale(float s) { return s - 0.2f > 0 ? s - 0.2f : s; }
};
