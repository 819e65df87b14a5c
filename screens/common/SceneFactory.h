// Every screen is one full-screen layer inside a scene of its own; this builds that pair.
#pragma once

#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

// A new scene holding one new `Screen` layer (built by its init); null when the layer cannot be built.
template <class Screen>
std::shared_ptr<engine::Scene> sceneWith() {
    auto layer = engine::Node::make<Screen>();
    if (!layer)
        return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}
