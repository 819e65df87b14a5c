// A layer filled with one colour (dim layers, backdrops); its opacity is the fill's alpha.
#pragma once

#include <memory>

#include "platform/engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Full-screen, of colour `c` (its alpha becomes the opacity).
    static std::shared_ptr<LayerColor> create(Color4B c);
    // Of the given size, at the origin.
    static std::shared_ptr<LayerColor> create(Color4B c, Size size);
    bool init(Color4B c);
    bool init(Color4B c, Size size);
    void collectDrawables(DrawList& list, const Transform& world) override;
    std::string typeName() const override { return "LayerColor"; }
};

}  // namespace engine
