// Render views made by the app itself.
#include "platform/engine/RenderView.h"

namespace engine {

std::shared_ptr<RenderView> RenderView::createWindowed(std::string name, Size frame) {
    return std::make_shared<RenderView>(std::move(name), frame, true);
}

}  // namespace engine
