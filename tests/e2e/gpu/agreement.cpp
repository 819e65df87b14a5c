// Draws the app's frames with both renderers and compares them: the headless host runs a driver script,
// and each `screenshot NAME` draws the frame with the software renderer and with the GPU renderer (the
// desktop window's GL context on a hidden SDL window, drawing into a framebuffer object of the frame's
// size), and prints one line: "agreement NAME WxH within=F worst-block=B". Both pictures are written as
// NAME-software.png and NAME-gpu.png when the pair falls short of the agreement. With --time-frames every
// frame is drawn on the GPU (finished before the clock stops) and the frame times are printed at the end, as
// the headless host's --time-frames prints the software renderer's.
//   lumora_gl_agreement --frame WxH --script FILE [--data-dir DIR] [--time-frames]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/NativeEntry.h"
#include "hosts/desktop/GlPresenter.h"
#include "hosts/headless/FrameTimes.h"
#include "hosts/headless/Headless.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/gl/Agreement.h"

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
    std::cerr << "gpu: " << gl->description() << std::endl;
    const render::gl::Api& api = gl->api();
    GLuint fbo = 0, colour = 0;
    int fboW = 0, fboH = 0;
    render::FrameRenderer software;
    std::vector<std::string> args{"--headless"};
    bool timeFrames = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--headless")
            continue;
        if (std::string(argv[i]) == "--time-frames")
            timeFrames = true;
        else
            args.emplace_back(argv[i]);
    }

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
        auto a = render::gl::Agreement::of(software.framebuffer(), drawn);
        std::printf("agreement %s %dx%d within=%.5f worst-block=%.1f\n", name.c_str(), w, h, a.within,
                    a.worstBlock);
        std::fflush(stdout);
        if (!a.holds()) {
            software.framebuffer().writePng(name + "-software.png");
            drawn.writePng(name + "-gpu.png");
        }
        return true;
    });
    headless::FrameTimes times;
    GLuint timedFbo = 0, timedColour = 0;
    if (timeFrames) {
        auto& director = engine::Director::shared();
        director.setFrameBegin([&times] { times.begin(); });
        director.setFrameDrawer([&] {
            auto& d = engine::Director::shared();
            const int w = static_cast<int>(d.metrics().frameSize().width);
            const int h = static_cast<int>(d.metrics().frameSize().height);
            if (timedFbo == 0) {
                api.glGenFramebuffers(1, &timedFbo);
                api.glGenRenderbuffers(1, &timedColour);
                api.glBindRenderbuffer(GL_RENDERBUFFER, timedColour);
                api.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
                api.glBindFramebuffer(GL_FRAMEBUFFER, timedFbo);
                api.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                              timedColour);
            }
            render::gl::GlRenderer::Target target = render::gl::GlRenderer::Target::whole(w, h);
            target.framebuffer = timedFbo;
            if (gl->frames().renderFrame(d, target))
                api.glFinish();
            times.end(d.frame());
        });
    }
    std::vector<char*> argvOut{argv[0]};
    for (auto& a : args)
        argvOut.push_back(a.data());
    int status = headless::run(static_cast<int>(argvOut.size()), argvOut.data());
    headless::setFrameWriter(nullptr);
    if (timeFrames) {
        engine::Director::shared().setFrameBegin(nullptr);
        engine::Director::shared().setFrameDrawer(nullptr);
        std::cerr << "GPU " << times.summary() << std::endl;
        api.glDeleteFramebuffers(1, &timedFbo);
        api.glDeleteRenderbuffers(1, &timedColour);
    }
    if (fbo != 0) {
        api.glDeleteFramebuffers(1, &fbo);
        api.glDeleteRenderbuffers(1, &colour);
    }
    gl.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
