// Scenes span the design area.
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::shared().metrics().designResolution());
    return true;
}

}  // namespace engine
