// The copy from the framebuffer in the module's memory to the canvas.
#include "hosts/web/CanvasPresenter.h"

#include <emscripten.h>

namespace web {

namespace {
// clang-format off
EM_JS(void, lumora_canvas_put, (const void* pixels, int width, int height), {
    Module.lumoraPresent(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
});
// clang-format on
}  // namespace

void CanvasPresenter::draw(engine::Director& director) {
    renderer_.renderFrame(director);
}

bool CanvasPresenter::present() {
    if (renderer_.framesDrawn() == shown_)
        return false;
    const render::Framebuffer& fb = renderer_.framebuffer();
    if (fb.empty())
        return false;
    shown_ = renderer_.framesDrawn();
    lumora_canvas_put(fb.pixels().data(), fb.width(), fb.height());
    return true;
}

}  // namespace web
