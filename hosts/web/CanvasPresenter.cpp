// The WebGL 2 context and its loss, the GPU frames, and the software frames' copy from the module's memory
// to the canvas.
#include "hosts/web/CanvasPresenter.h"

#include <emscripten.h>

#include <cstdio>

#include "platform/host/Log.h"
#include "platform/render/gl/Agreement.h"

namespace web {

namespace {
// Puts frames on the canvas through one of two renderers, with gpu() deciding which at every call.
// start() tries a WebGL 2 context and settles on software when that fails; onLost() and
// onRestored() switch over later. On the software path draw() renders and present() copies the
// pixels across, while on the GPU path draw() does nothing and present() renders. Both renderers
// skip unchanged frames, so a switch or a new canvas size has to invalidate them.
constexpr const char* kCanvas = "#screen";

// clang-format off
EM_JS(void, lumora_canvas_put, (const void* pixels, int width, int height), {
    Module.lumoraPresent(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
});
EM_JS(int, lumora_software_asked, (), { return Module.lumoraSoftwareAsked ? 1 : 0; });
EM_JS(void, lumora_renderer_now, (int gpu), { Module.lumoraRendererNow(gpu != 0); });
EM_JS(void, lumora_gpu_shown, (), { Module.lumoraGpuShown(); });
// clang-format on
}  // namespace

void CanvasPresenter::start() {
    // Decided before any context is made, because a canvas that has given a WebGL context will not
    // give a 2-D one.
    if (lumora_software_asked()) {
        host::log(host::LogLevel::Info, "render",
                  "drawing with the software renderer (asked for by the page)");
        lumora_renderer_now(0);
        return;
    }
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = true;
    // The browser may clear the drawing buffer once it has shown it, so pixels can be read back
    // only right after drawing, as agreement() does.
    attrs.preserveDrawingBuffer = false;
    attrs.failIfMajorPerformanceCaveat = false;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    // Failure comes back as zero or a negative result code; both are stored as 0.
    if (context_ <= 0) {
        context_ = 0;
        host::log(host::LogLevel::Info, "render", "no WebGL 2 context: drawing with the software renderer");
        lumora_renderer_now(0);
        return;
    }
    api_ = render::gl::Api::linked();
    gl_ = std::make_unique<render::gl::GlFrameRenderer>(api_);
    // A colour set before start() reached only the software renderer and background_, since gl_
    // did not exist yet; WebHost::start() does it in that order.
    gl_->setBackground(background_);
    if (!startGpu()) {
        // Without gl_, gpu() stays false and every later frame takes the software path.
        gl_.reset();
        host::log(host::LogLevel::Info, "render",
                  "the WebGL 2 context cannot run the renderer: drawing with the software renderer");
        lumora_renderer_now(0);
        return;
    }
    // Registered only after gl_ has started, which is why the callbacks use it without a null
    // check. They keep this pointer, so the presenter must outlive the canvas events.
    emscripten_set_webglcontextlost_callback(kCanvas, this, false, &CanvasPresenter::onLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, false, &CanvasPresenter::onRestored);
    const char* version = reinterpret_cast<const char*>(api_.glGetString(GL_VERSION));
    host::log(host::LogLevel::Info, "render",
              std::string("drawing on the GPU: ") + (version ? version : "WebGL 2"));
    lumora_renderer_now(1);
}

bool CanvasPresenter::startGpu() {
    // GL calls go to the current context, so this comes before gl_->start(), both at start-up and
    // after a restore.
    emscripten_webgl_make_context_current(context_);
    return gl_->start();
}

EM_BOOL CanvasPresenter::onLost(int, const void*, void* self) {
    auto* p = static_cast<CanvasPresenter*>(self);
    p->lost_ = true;
    p->gl_->contextLost();
    // Forces a software frame even when the scene has not changed since that renderer last drew.
    p->renderer_.invalidate();
    host::log(host::LogLevel::Warn, "render",
              "the WebGL context was lost: drawing with the software renderer until it comes back");
    lumora_renderer_now(0);
    return EM_TRUE;  // the default is prevented, so that the browser restores the context
}

EM_BOOL CanvasPresenter::onRestored(int, const void*, void* self) {
    auto* p = static_cast<CanvasPresenter*>(self);
    // On failure lost_ stays true, so the software renderer goes on showing the frames.
    if (!p->startGpu()) {
        host::log(host::LogLevel::Error, "render", "the restored WebGL context cannot run the renderer");
        return EM_TRUE;
    }
    p->lost_ = false;
    host::log(host::LogLevel::Info, "render", "the WebGL context is back: drawing on the GPU again");
    lumora_renderer_now(1);
    return EM_TRUE;
}

render::gl::GlRenderer::Target CanvasPresenter::target() const {
    // Asked for at each frame, because the canvas size follows the window.
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(context_, &w, &h);
    return render::gl::GlRenderer::Target::whole(w, h);
}

void CanvasPresenter::invalidate() {
    renderer_.invalidate();
    if (gl_)
        gl_->invalidate();
}

void CanvasPresenter::setBackground(engine::Color4B colour) {
    renderer_.setBackground(colour);
    if (gl_)
        gl_->setBackground(colour);
    background_ = colour;
}

void CanvasPresenter::draw(engine::Director& director) {
    if (!gpu())
        renderer_.renderFrame(director);
}

bool CanvasPresenter::present(engine::Director& director) {
    if (gpu()) {
        if (!gl_->renderFrame(director, target()))
            return false;
        if (!shownOnce_) {
            shownOnce_ = true;
            lumora_gpu_shown();
        }
        return true;
    }
    // Compares frame counts: with 7 drawn and 7 shown nothing is copied, and once draw() makes it
    // 8 the new pixels go out.
    if (renderer_.framesDrawn() == shown_)
        return false;
    const render::Framebuffer& fb = renderer_.framebuffer();
    // Leaves shown_ alone, so a frame drawn later still counts as new.
    if (fb.empty())
        return false;
    shown_ = renderer_.framesDrawn();
    lumora_canvas_put(fb.pixels().data(), fb.width(), fb.height());
    return true;
}

std::string CanvasPresenter::agreement(engine::Director& director) {
    if (!gpu())
        return "{\"gpu\":false}";
    // Both renderers are invalidated so that each really draws this frame instead of keeping an
    // earlier one.
    renderer_.invalidate();
    renderer_.renderFrame(director);
    gl_->invalidate();
    render::gl::GlRenderer::Target t = target();
    gl_->renderFrame(director, t);
    render::Framebuffer drawn;
    if (!gl_->renderer().read(t, drawn))
        return "{\"gpu\":true,\"error\":\"the canvas cannot be read\"}";
    auto a = render::gl::Agreement::of(renderer_.framebuffer(), drawn);
    char text[160];
    std::snprintf(text, sizeof text,
                  "{\"gpu\":true,\"within\":%.6f,\"worstBlock\":%.2f,\"width\":%d,\"height\":%d}", a.within,
                  a.worstBlock, drawn.width(), drawn.height());
    return text;
}

}  // namespace web
