// The frame as the director shows it, drawn on the GPU: the same draw list and mapping the software
// FrameRenderer uses (the scene, drawn whole on the background when laid out for another shape, the fade's
// veil, the focus ring), skipped when both are unchanged since the last frame drawn, and during the first
// half of a fade the incoming scene's textures uploaded a share at a time.
#pragma once

#include <cstdint>

#include "platform/engine/Director.h"
#include "platform/engine/DrawList.h"
#include "platform/render/gl/GlRenderer.h"

namespace render::gl {

class GlFrameRenderer {
public:
    explicit GlFrameRenderer(const Api& gl) : renderer_(gl) {}

    // Sets the renderer up in the current context (see GlRenderer::start).
    bool start(bool desktopCore = false) { return renderer_.start(desktopCore); }
    // Draws the current frame into `target`; false when it was skipped because nothing changed (the target
    // still shows the last frame drawn).
    bool renderFrame(engine::Director& director, const GlRenderer::Target& target);
    // The next renderFrame draws even when nothing changed.
    void invalidate() { valid_ = false; }
    // What the frame shows where no scene draws (black by default), as FrameRenderer::setBackground.
    void setBackground(engine::Color4B colour) {
        if (!(colour == background_))
            valid_ = false;
        background_ = colour;
    }
    // The context is gone (see GlRenderer::contextLost); the next frame after start() draws afresh.
    void contextLost() {
        renderer_.contextLost();
        valid_ = false;
    }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    GlRenderer& renderer() { return renderer_; }

private:
    GlRenderer renderer_;
    engine::DrawList list_;
    engine::DrawList incoming_;
    std::uint64_t lastHash_ = 0;
    GlRenderer::Target lastTarget_;
    PixelMapping lastMapping_;
    engine::Color4B background_{0, 0, 0, 255};
    bool valid_ = false;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace render::gl
