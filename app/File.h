// The launch screen: the cover picture over the whole visible area for 5 s of running frames, then the
// start screen in its place without a transition.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"

// Kept name (see docs/glossary.md): this is the launch screen, not a file.
class File : public engine::Layer {
public:
    // How long the launch screen stays, in seconds of running frames.
    static constexpr float kShowSeconds = 5.0f;

    // A new scene holding one launch layer; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    // Shows the cover picture (aspect fill, z-order 0) and starts the 5 s timer.
    bool init();
    // Replaces the running scene by a new start scene at once.
    void goStage();
    std::string typeName() const override { return "File"; }
};
