// The web build's entry points: main() starts the host once the page has read the records, and the page's
// script calls the exported functions below for frames, touches, resizes, visibility and test probes.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/NativeEntry.h"
#include "hosts/common/PortraitColumn.h"
#include "hosts/web/WebHost.h"
#include "platform/engine/Application.h"

namespace {
// clang-format off
EM_JS(int, lumora_canvas_width, (), { return Module.lumoraCanvasSize()[0]; });
EM_JS(int, lumora_canvas_height, (), { return Module.lumoraCanvasSize()[1]; });
EM_JS(void, lumora_started, (int ok), { Module.lumoraStarted(ok != 0); });
// clang-format on

// `text` as a C string the caller frees (null when there is no memory).
char* handOut(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
}  // namespace

extern "C" {

// Runs the app frames due at `millis`; 1 when a new frame reached the canvas.
EMSCRIPTEN_KEEPALIVE int lumora_frame(double millis) {
    return web::WebHost::shared().animationFrame(millis) ? 1 : 0;
}

// Part `part` of the portrait column of a `width` x `height` window (0 x, 1 y, 2 width, 3 height, in the
// window's units), or with part 4 the bars' colour as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE int lumora_column(int width, int height, int part) {
    const hosts::PixelBox box = hosts::portraitColumn(width, height);
    switch (part) {
        case 0:
            return box.x;
        case 1:
            return box.y;
        case 2:
            return box.width;
        case 3:
            return box.height;
        default:
            return hosts::kBarColour.red << 16 | hosts::kBarColour.green << 8 | hosts::kBarColour.blue;
    }
}

// The canvas has a new pixel size.
EMSCRIPTEN_KEEPALIVE void lumora_resize(int width, int height) {
    web::WebHost::shared().resize(width, height);
}

// A touch at canvas pixel (x, y); phase 0 began, 1 moved, 2 ended, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void lumora_touch(int phase, double x, double y) {
    web::WebHost::shared().touch(phase, x, y);
}

// The page was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void lumora_visibility(int hidden) {
    web::WebHost::shared().setHidden(hidden != 0);
}

// A key press by name ("Enter", "Shift+Tab", "1"...); 1 when the name is known.
EMSCRIPTEN_KEEPALIVE int lumora_key(const char* name) {
    return web::WebHost::shared().key(name != nullptr ? name : "") ? 1 : 0;
}

// A press of the mirror's button `index` of tree `generation`; 1 when it was queued.
EMSCRIPTEN_KEEPALIVE int lumora_press(int generation, int index) {
    return web::WebHost::shared().press(generation, index) ? 1 : 0;
}

// The mirror's mean update time in ms over `times` runs, rebuilt each time (changed 1) or unchanged (0).
EMSCRIPTEN_KEEPALIVE double lumora_mirror_cost(int times, int changed) {
    return web::WebHost::shared().mirrorCost(times, changed != 0);
}

// Milliseconds the last animation frame spent presenting (see WebHost::lastPresentMs).
EMSCRIPTEN_KEEPALIVE double lumora_present_ms() {
    return web::WebHost::shared().lastPresentMs();
}

// 1: the page's animation frames stop stepping the app (a test steps it through probes); 0: they step again.
EMSCRIPTEN_KEEPALIVE void lumora_hold(int held) {
    web::WebHost::shared().hold(held != 0);
}

// The two renderers' agreement on the current frame, as JSON the caller frees.
EMSCRIPTEN_KEEPALIVE char* lumora_agreement() {
    return handOut(web::WebHost::shared().agreement());
}

// The page has put the assets of `stage` in the file system (WebHost::kTopPackage, kAllPackages).
EMSCRIPTEN_KEEPALIVE void lumora_packages(int stage) {
    web::WebHost::shared().setPackages(stage);
}

// One driver command's output, as a string the caller frees.
EMSCRIPTEN_KEEPALIVE char* lumora_probe(const char* command) {
    return handOut(web::WebHost::shared().probe(command != nullptr ? command : ""));
}

}  // extern "C"

int main() {
    engine::setAppEntry(&lumoraNativeInit);
    bool ok = web::WebHost::shared().start(lumora_canvas_width(), lumora_canvas_height());
    lumora_started(ok ? 1 : 0);
    return 0;
}
