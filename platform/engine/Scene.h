// The root of a node tree that the director runs; its space is the world (design points). A scene remembers
// the frame its screen was laid out for, so that it is still drawn and touched right in a frame resized
// since.
#pragma once

#include <memory>

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    // An empty scene as large as the design area, or null.
    static std::shared_ptr<Scene> create();
    bool init();
    std::string typeName() const override { return "Scene"; }
    // The frame size (pixels) the director's metrics had when the scene was made: its screen, built just
    // before it in the same frame, laid itself out against that frame's visible area.
    Size layoutFrame() const { return layoutFrame_; }

private:
    Size layoutFrame_;
};

}  // namespace engine
