// Scenes span the design area and keep the frame they were laid out for.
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
    layoutFrame_ = Director::shared().metrics().frameSize();
    return true;
}

}  // namespace engine
