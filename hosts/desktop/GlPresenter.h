// The desktop window's GPU drawing: an OpenGL ES 3.0 context on the SDL window (or, where the driver has
// none, a desktop GL 3.3 core one running the same shaders), the GPU frame renderer drawing into the
// frame's rectangle of the window with the rest cleared, and the window's picture read back on request.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PixelRect.h"
#include "platform/render/gl/GlFrameRenderer.h"

namespace desktop {

class GlPresenter {
public:
    // A rectangle of the window's drawable (pixels, y down) filled with a colour over what is there.
    struct Fill {
        render::PixelRect box;
        engine::Color4B color;
    };

    // The context made on `window` (created with SDL_WINDOW_OPENGL) and the renderer started in it; null
    // with `error` set when the window can have no context the renderer draws with.
    static std::unique_ptr<GlPresenter> create(SDL_Window* window, std::string& error);
    ~GlPresenter();
    GlPresenter(const GlPresenter&) = delete;
    GlPresenter& operator=(const GlPresenter&) = delete;

    // Draws the director's frame into `frame` of the drawable (`surfaceW` x `surfaceH`), the rest of the
    // drawable and the frame's own margins (a screen laid out for another shape) in `surround`, then `fills`
    // over it, and shows it; an unchanged frame draws and shows nothing unless
    // `force`. With `capture`, the whole drawable is read into it first (rows top to bottom, RGBA).
    void present(engine::Director& director, const render::PixelRect& frame, int surfaceW, int surfaceH,
                 const std::vector<Fill>& fills, bool force, render::Framebuffer* capture,
                 engine::Color4B surround = {0, 0, 0, 255});
    // The renderer and the functions of the context (current on this thread), for drawing elsewhere than
    // the window, such as into a framebuffer object.
    render::gl::GlFrameRenderer& frames() { return *frames_; }
    const render::gl::Api& api() const { return api_; }
    // What kind of context this is, for the log.
    const std::string& description() const { return description_; }
    GlPresenter(SDL_Window* window, SDL_GLContext context, bool core);

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    render::gl::Api api_;
    std::unique_ptr<render::gl::GlFrameRenderer> frames_;
    std::string description_;
};

}  // namespace desktop
