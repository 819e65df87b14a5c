// Full-screen layers.
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

// Init copies the design resolution in force at that moment, so that must be set before layers are
// created.
std::shared_ptr<Layer> Layer::create() {
    return make<Layer>();
}

bool Layer::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::shared().metrics().designResolution());
    return true;
}

}  // namespace engine
