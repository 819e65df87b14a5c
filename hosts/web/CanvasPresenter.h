// Shows the app's frames on the page's canvas, whose pixel size follows the window at the device's pixel
// ratio: drawn by the GPU renderer on a WebGL 2 context of the canvas where the browser gives one, else by
// the software renderer, copied in through a 2-D context (said once in the log). While a WebGL context is
// lost the software renderer's frames are shown over it; once it is restored every texture is uploaded
// again and the GPU draws on.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/engine/Director.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/gl/GlFrameRenderer.h"

namespace web {

class CanvasPresenter {
public:
    // Makes the WebGL 2 context unless the page asks for the software renderer (its `?software` switch);
    // says in the log which renderer draws.
    void start();
    // Draws the director's current frame into the framebuffer when the software renderer shows the frames
    // (skipped when nothing changed); the GPU draws in present().
    void draw(engine::Director& director);
    // Brings the canvas up to the current frame; true when it showed a new one.
    bool present(engine::Director& director);
    // The canvas has a new pixel size: the next frame is drawn afresh at that size.
    void invalidate();
    // True when the GPU renderer shows the frames now.
    bool gpu() const { return gl_ != nullptr && !lost_; }
    // Draws the current frame with both renderers and reports their agreement as JSON ({"within": share,
    // "worstBlock": levels, "gpu": bool}); without a GPU context only "gpu": false.
    std::string agreement(engine::Director& director);
    // What the canvas shows where no scene draws (the margins of a screen laid out for another shape).
    void setBackground(engine::Color4B colour);

private:
    static EM_BOOL onLost(int, const void*, void* self);
    static EM_BOOL onRestored(int, const void*, void* self);
    bool startGpu();
    render::gl::GlRenderer::Target target() const;

    render::FrameRenderer renderer_;
    std::uint64_t shown_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    render::gl::Api api_;
    std::unique_ptr<render::gl::GlFrameRenderer> gl_;
    bool lost_ = false;
    bool shownOnce_ = false;
    engine::Color4B background_{0, 0, 0, 255};
};

}  // namespace web
