// Window, presentation and input of the desktop host.
#include "hosts/desktop/DesktopWindow.h"

#include <algorithm>

#include "hosts/common/PortraitColumn.h"
#include "hosts/desktop/AdPlaceholder.h"
#include "hosts/desktop/SdlKeys.h"
#include "platform/host/Log.h"

namespace desktop {

// Opens the app's window, puts frames on it and turns its events into touches and key presses for
// the director. DesktopWindow::open settles whether gl_ exists, and with it which of presentGpu
// and present applies for the window's life. fitFrame records the drawable's size and the frame's
// rectangle inside it; toPoint, adBoxes and both present methods work from those fields, so they
// must be refreshed after a resize. stale_ carries the need for a redraw from pumpEvents and
// fitFrame to the next present, while pressed_ and fingerDown_ reduce mouse and fingers to a
// single touch.
std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, bool gpu, std::string& error) {
    if (gpu) {
        SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
        std::string why = window != nullptr ? "" : SDL_GetError();
        if (window != nullptr) {
            if (auto gl = GlPresenter::create(window, why)) {
                host::log(host::LogLevel::Info, "render", "drawing on the GPU: " + gl->description());
                return std::make_unique<DesktopWindow>(window, width, height, std::move(gl));
            }
            // A null presenter has already deleted its contexts, so the window can go. A new one
            // without the OpenGL flag is made below, because the software path draws through the
            // window's own surface.
            SDL_DestroyWindow(window);
        }
        host::log(host::LogLevel::Info, "render",
                  "no GPU context (" + why + "): drawing with the software renderer");
    } else {
        host::log(host::LogLevel::Info, "render", "drawing with the software renderer (--software)");
    }
    SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    // A failed GPU attempt is only logged; error is set when the plain window or its surface
    // fails.
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // A window that can have no surface fails here, where an error can still be returned; fitFrame
    // and present have no way to report one.
    if (SDL_GetWindowSurface(window) == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<DesktopWindow>(window, width, height, nullptr);
}

// The requested size is ignored, as the real window may come out different; fitFrame measures it.
// gl_ has to be in place before that call, which uses it to choose between drawable and surface.
DesktopWindow::DesktopWindow(SDL_Window* window, int, int, std::unique_ptr<GlPresenter> gl)
    : window_(window), gl_(std::move(gl)) {
    fitFrame();
}

DesktopWindow::~DesktopWindow() {
    // The presenter's destructor makes its context current on this window, so it must run first;
    // left to member destruction, it would run after SDL_DestroyWindow.
    gl_.reset();
    SDL_DestroyWindow(window_);
}

void DesktopWindow::fitFrame() {
    // The surface follows the window's size; asking for it again after a resize makes the new one. A GL
    // window has no surface: its drawable has the size.
    int dw = 1, dh = 1;
    if (gl_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        dw = surface->w;
        dh = surface->h;
    }
    // Each side is at least 1, also when no surface could be had, so the column is never worked
    // out from a zero size.
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    surfaceW_ = dw;
    surfaceH_ = dh;
    stale_ = true;
    const hosts::PixelBox column = hosts::portraitColumn(dw, dh);
    frameW_ = column.width;
    frameH_ = column.height;
    offsetX_ = column.x;
    offsetY_ = column.y;
}

// Events carry window units while the frame is placed in drawable pixels, and the two may differ
// in scale. With a window 540 wide, a drawable 1080 wide and offsetX_ 0, x 100 becomes pixel 200.
// The clamp moves a press on the bars, or a drag that leaves the column, to the column's nearest
// edge.
engine::Vec2 DesktopWindow::toPoint(const engine::Director& director, float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float px = windowX * surfaceW_ / std::max(ww, 1) - offsetX_;
    float py = windowY * surfaceH_ / std::max(wh, 1) - offsetY_;
    px = std::clamp(px, 0.0f, static_cast<float>(frameW_));
    py = std::clamp(py, 0.0f, static_cast<float>(frameH_));
    return director.shownMetrics().pixelToPoint({px, py});
}

// One pointer holds the touch at a time. Whichever goes down first sets pressed_, and fingerDown_
// tells a finger from the mouse. With the left button held, a new finger does nothing, and its
// later motion and release are dropped too because fingerDown_ is still false.
DesktopWindow::Events DesktopWindow::pumpEvents(engine::Director& director, int waitMs) {
    Events out;
    SDL_Event e;
    // Only the first event is waited for; the poll at the end of the loop drains the rest without
    // blocking.
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    while (have) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_DROPFILE:
                if (e.drop.file != nullptr) {
                    out.dropped.emplace_back(e.drop.file);
                    // SDL leaves the path to the receiver to free, so it goes once dropped holds
                    // its copy.
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    out.minimised = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    out.restored = true;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    fitFrame();
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    stale_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as mouse events under SDL_TOUCH_MOUSEID; the finger
                // cases below handle touches, so those copies are skipped.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                    pressed_ = true;
                    director.queueTouch(engine::TouchPhase::Began, toPoint(director, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && pressed_ && !fingerDown_)
                    director.queueTouch(engine::TouchPhase::Moved, toPoint(director, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && pressed_ &&
                    !fingerDown_) {
                    pressed_ = false;
                    director.queueTouch(engine::TouchPhase::Ended, toPoint(director, e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (auto press = keyPressOf(e.key))
                    director.queueKey(*press);
                break;
            case SDL_FINGERDOWN:
                if (!pressed_) {
                    pressed_ = fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    // Finger positions are fractions of the window, while toPoint expects window
                    // units: 0.5 in a window 540 wide gives 270.
                    director.queueTouch(engine::TouchPhase::Began,
                                        toPoint(director, e.tfinger.x * ww, e.tfinger.y * wh));
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && e.tfinger.fingerId == finger_)
                    director.queueTouch(engine::TouchPhase::Moved,
                                        toPoint(director, e.tfinger.x * ww, e.tfinger.y * wh));
                break;
            case SDL_FINGERUP:
                if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    pressed_ = fingerDown_ = false;
                    director.queueTouch(engine::TouchPhase::Ended,
                                        toPoint(director, e.tfinger.x * ww, e.tfinger.y * wh));
                }
                break;
            default:
                break;
        }
        have = SDL_PollEvent(&e) != 0;
    }
    return out;
}

namespace {

// Fills `box` on `surface` with a colour `alpha` / 255 opaque over what is there.
void blendFill(SDL_Surface* surface, const SDL_Rect& box, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha) {
    if (alpha == 255) {
        SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, r, g, b));
        return;
    }
    // SDL_FillRect overwrites instead of blending, so a translucent box is made by stretching one
    // pixel of the colour over the area with blending on.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (dot == nullptr)
        return;
    SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, r, g, b, alpha));
    SDL_SetSurfaceBlendMode(dot, SDL_BLENDMODE_BLEND);
    // The blit writes the clipped rectangle back through its destination argument, so it gets a
    // copy of the const box.
    SDL_Rect to = box;
    SDL_BlitScaled(dot, nullptr, surface, &to);
    SDL_FreeSurface(dot);
}

}  // namespace

// Both drawing paths take their boxes from here. Later boxes cover earlier ones, so each fill has
// to come before its lines.
std::vector<GlPresenter::Fill> DesktopWindow::adBoxes(const AdPlaceholder& ads) const {
    std::vector<GlPresenter::Fill> out;
    auto add = [&out](int x, int y, int w, int h, std::uint8_t grey, std::uint8_t alpha) {
        out.push_back({render::PixelRect{x, y, x + w, y + h}, engine::Color4B{grey, grey, grey, alpha}});
    };
    if (ads.centreShown()) {
        // A medium rectangle (300 x 250) in the middle, four fifths of the width, outlined.
        int w = frameW_ * 4 / 5, h = w * 250 / 300;
        // A frame of 540 x 960 gives a box of 432 x 360, set 54 from the frame's left and 300 from
        // its top.
        int x = offsetX_ + (frameW_ - w) / 2, y = offsetY_ + (frameH_ - h) / 2;
        add(x, y, w, h, 224, 235);
        add(x, y, w, 1, 150, 255);
        add(x, y + h - 1, w, 1, 150, 255);
        add(x, y, 1, h, 150, 255);
        add(x + w - 1, y, 1, h, 150, 255);
    }
    if (ads.bannerShown()) {
        // A banner of 320 x 50 proportions across the bottom of the frame, a line along its top.
        int h = std::max(1, frameW_ * 50 / 320);
        // A frame 540 wide gets a banner 84 high (540 * 50 / 320, rounded down). Below a width of
        // 7 the division gives 0, and the minimum of 1 applies.
        add(offsetX_, offsetY_ + frameH_ - h, frameW_, h, 214, 255);
        add(offsetX_, offsetY_ + frameH_ - h, frameW_, 1, 160, 255);
    }
    return out;
}

void DesktopWindow::drawAds(SDL_Surface* surface, const AdPlaceholder& ads) const {
    for (const auto& f : adBoxes(ads))
        blendFill(surface, SDL_Rect{f.box.x0, f.box.y0, f.box.x1 - f.box.x0, f.box.y1 - f.box.y0}, f.color.r,
                  f.color.g, f.color.b, f.color.a);
}

void DesktopWindow::presentGpu(engine::Director& director, bool adsChanged, const AdPlaceholder& ads,
                               render::Framebuffer* capture) {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // The drawable may have changed before its size event was handled, and the rectangle and boxes
    // passed below must match its present size.
    if (dw != surfaceW_ || dh != surfaceH_)
        fitFrame();
    gl_->present(director, render::PixelRect{offsetX_, offsetY_, offsetX_ + frameW_, offsetY_ + frameH_},
                 surfaceW_, surfaceH_, adBoxes(ads), adsChanged || stale_, capture,
                 {hosts::kBarColour.red, hosts::kBarColour.green, hosts::kBarColour.blue, 255});
    stale_ = false;
}

void DesktopWindow::present(const render::Framebuffer& frame, bool changed, const AdPlaceholder& ads,
                            render::Framebuffer* capture) {
    if (frame.empty())
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return;
    if (surface->w != surfaceW_ || surface->h != surfaceH_)
        fitFrame();
    // What the surface holds stays there between frames: an unchanged frame is shown again as it is.
    if (changed || stale_) {
        // Clearing the whole surface repaints the bars and removes what an earlier column position
        // left behind.
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGB(surface->format, hosts::kBarColour.red, hosts::kBarColour.green,
                                hosts::kBarColour.blue));
        // This wraps the frame's own pixels without copying them, so frame must stay alive and
        // unresized until source is freed. The cast is needed because SDL takes a non-const
        // pointer; the blit only reads from it.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.row(0)), frame.width(),
                                               frame.height(), 32, frame.width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (source == nullptr)
            return;
        // Pixels are copied as they are; with blending on, the frame's alpha could let the bar
        // colour through.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect dst{offsetX_, offsetY_, frameW_, frameH_};
        if (frame.width() == frameW_ && frame.height() == frameH_)
            SDL_BlitSurface(source, nullptr, surface, &dst);
        else
            SDL_BlitScaled(source, nullptr, surface, &dst);
        SDL_FreeSurface(source);
        drawAds(surface, ads);
        stale_ = false;
    }
    if (capture != nullptr) {
        // The surface keeps its picture between frames, so a capture works for an unchanged frame
        // too, placeholders included. A failed conversion leaves the capture empty, which is the
        // only sign of it.
        capture->resize(surface->w, surface->h);
        if (!capture->empty() &&
            SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, capture->row(0), surface->w * 4) != 0)
            capture->resize(0, 0);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace desktop
