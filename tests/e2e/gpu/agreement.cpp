// Draws the app's frames with both renderers and compares them: the headless host runs a driver script,
// and each `screenshot NAME` draws the frame with the software renderer and with the GPU renderer (the
// desktop window's GL context on a hidden SDL window, drawing into a framebuffer object of the frame's
// size), and prints one line: "agreement NAME WxH within=F worst-block=B". Both pictures are written as
// NAME-software.png and NAME-gpu.png when the pair falls short of the agreement.
//   lumora_gl_agreement --frame WxH --script FILE [--data-dir DIR]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/NativeEntry.h"
#include "hosts/desktop/GlPresenter.h"
#include "hosts/headless/Headless.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/render/Blend.h"
#include "platform/render/FrameRenderer.h"

namespace {

// Within 8 levels on every channel, and the largest mean difference of a 4x4 block.
struct Agreement {
    double within = 0;
    double worstBlock = 0;
    bool holds() const { return within >= 0.99 && worstBlock <= 32; }
};

Agreement compare(const render::Framebuffer& a, const render::Framebuffer& b) {
    Agreement out;
    const int w = a.width(), h = a.height();
    long long close = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(render::Blend::channel(a.row(y)[x], c) -
                                                 render::Blend::channel(b.row(y)[x], c)));
            close += worst <= 8;
        }
    out.within = static_cast<double>(close) / (static_cast<double>(w) * h);
    for (int by = 0; by + 4 <= h; by += 4)
        for (int bx = 0; bx + 4 <= w; bx += 4) {
            int sum = 0;
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(render::Blend::channel(a.row(y)[x], c) -
                                        render::Blend::channel(b.row(y)[x], c));
            out.worstBlock = std::max(out.worstBlock, sum / 48.0);
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setAppEntry(&lumoraNativeInit);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "lumora_gl_agreement: no display (" << SDL_GetError() << ")\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("agreement", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string error;
    auto gl = window != nullptr ? desktop::GlPresenter::create(window, error) : nullptr;
    if (!gl) {
        std::cerr << "lumora_gl_agreement: no GL context (" << (window ? error : SDL_GetError()) << ")\n";
        return 1;
    }
    std::cout << "gpu: " << gl->description() << std::endl;
    const render::gl::Api& api = gl->api();
    GLuint fbo = 0, colour = 0;
    int fboW = 0, fboH = 0;
    render::FrameRenderer software;
    std::vector<std::string> args(argv + 1, argv + argc);
    args.insert(args.begin(), "--headless");

    headless::setFrameWriter([&](const std::string& name) {
        auto& director = engine::Director::shared();
        const int w = static_cast<int>(director.metrics().frameSize().width);
        const int h = static_cast<int>(director.metrics().frameSize().height);
        if (w != fboW || h != fboH) {
            if (fbo == 0) {
                api.glGenFramebuffers(1, &fbo);
                api.glGenRenderbuffers(1, &colour);
            }
            api.glBindRenderbuffer(GL_RENDERBUFFER, colour);
            api.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            api.glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            api.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            if (api.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                std::cerr << "lumora_gl_agreement: no framebuffer object of " << w << "x" << h << "\n";
                return false;
            }
            fboW = w;
            fboH = h;
        }
        software.invalidate();
        software.renderFrame(director);
        render::gl::GlRenderer::Target target = render::gl::GlRenderer::Target::whole(w, h);
        target.framebuffer = fbo;
        gl->frames().invalidate();
        gl->frames().renderFrame(director, target);
        render::Framebuffer drawn;
        if (!gl->frames().renderer().read(target, drawn))
            return false;
        Agreement a = compare(software.framebuffer(), drawn);
        std::printf("agreement %s %dx%d within=%.5f worst-block=%.1f\n", name.c_str(), w, h, a.within,
                    a.worstBlock);
        std::fflush(stdout);
        if (!a.holds()) {
            software.framebuffer().writePng(name + "-software.png");
            drawn.writePng(name + "-gpu.png");
        }
        return true;
    });
    std::vector<char*> argvOut{argv[0]};
    for (auto& a : args)
        argvOut.push_back(a.data());
    int status = headless::run(static_cast<int>(argvOut.size()), argvOut.data());
    headless::setFrameWriter(nullptr);
    if (fbo != 0) {
        api.glDeleteFramebuffers(1, &fbo);
        api.glDeleteRenderbuffers(1, &colour);
    }
    gl.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
