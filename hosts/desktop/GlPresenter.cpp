// Context creation (GL ES 3.0 first, then GL 3.3 core), presentation and read-back.
#include "hosts/desktop/GlPresenter.h"

namespace desktop {

namespace {

// Makes a GL context on the window, starts the frame renderer in it and shows the director's
// frames with filled boxes on top. GlPresenter::create hands out a presenter only once the
// context's functions are loaded and the renderer has started. After that, present draws the frame
// and the fills, reads the picture back if asked, and swaps, in that order.
void* lookUp(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

SDL_GLContext makeContext(SDL_Window* window, bool core) {
    // SDL reads these attributes when a context is created and keeps them between calls, so each
    // attempt sets them all again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        core ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, core ? 3 : 0);
    return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<GlPresenter> GlPresenter::create(SDL_Window* window, std::string& error) {
    for (bool core : {false, true}) {
        SDL_GLContext context = makeContext(window, core);
        if (context == nullptr) {
            error = SDL_GetError();
            continue;
        }
        auto presenter = std::make_unique<GlPresenter>(window, context, core);
        if (!presenter->api_.load(&lookUp)) {
            error = "the GL context lacks functions the renderer calls";
            // Moving on destroys the presenter and its context, so the next attempt starts without
            // them.
            continue;
        }
        if (!presenter->frames_->start(core)) {
            error = "the GL context cannot run the renderer's shaders";
            continue;
        }
        // The app's clock paces the frames; a swap does not wait for the display.
        SDL_GL_SetSwapInterval(0);
        const char* version = reinterpret_cast<const char*>(presenter->api_.glGetString(GL_VERSION));
        const char* device = reinterpret_cast<const char*>(presenter->api_.glGetString(GL_RENDERER));
        presenter->description_ = std::string(version ? version : "?") + " on " + (device ? device : "?");
        return presenter;
    }
    return nullptr;
}

GlPresenter::GlPresenter(SDL_Window* window, SDL_GLContext context, bool)
    : window_(window), context_(context), frames_(std::make_unique<render::gl::GlFrameRenderer>(api_)) {}

GlPresenter::~GlPresenter() {
    // GL objects can be deleted only while their context is current.
    if (api_.glDeleteTextures != nullptr)
        SDL_GL_MakeCurrent(window_, context_);
    else
        frames_->contextLost();  // nothing was made in it
    frames_.reset();
    SDL_GL_DeleteContext(context_);
}

void GlPresenter::present(engine::Director& director, const render::PixelRect& frame, int surfaceW,
                          int surfaceH, const std::vector<Fill>& fills, bool force,
                          render::Framebuffer* capture, engine::Color4B surround) {
    render::gl::GlRenderer::Target target{
        frame.x1 - frame.x0, frame.y1 - frame.y0, frame.x0, frame.y0, surfaceW, surfaceH, surround};
    frames_->setBackground(surround);
    // A capture forces a redraw, because a false result from renderFrame returns before the read.
    if (force || capture != nullptr)
        frames_->invalidate();
    if (!frames_->renderFrame(director, target))
        return;
    // Fills and the read are in pixels of the drawable, not of the frame, so their target covers
    // all of it.
    render::gl::GlRenderer::Target whole = render::gl::GlRenderer::Target::whole(surfaceW, surfaceH);
    for (const Fill& f : fills)
        frames_->renderer().fill(whole, f.box, f.color);
    // The read has to come before the swap, which leaves the back buffer's contents undefined.
    if (capture != nullptr && !frames_->renderer().read(whole, *capture))
        capture->resize(0, 0);
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
