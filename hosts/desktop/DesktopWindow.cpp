// Window, presentation and input of the desktop host.
#include "hosts/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include "hosts/desktop/AdPlaceholder.h"

namespace desktop {

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, std::string& error) {
    SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<DesktopWindow>(window, renderer, width, height);
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, int width, int height)
    : window_(window), renderer_(renderer), aspect_(static_cast<double>(width) / height) {
    fitFrame();
}

DesktopWindow::~DesktopWindow() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void DesktopWindow::fitFrame() {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    dw = std::max(dw, 1);
    dh = std::max(dh, 1);
    int w = std::min(dw, static_cast<int>(std::lround(dh * aspect_)));
    int h = std::min(dh, static_cast<int>(std::lround(w / aspect_)));
    frameW_ = std::max(w, 1);
    frameH_ = std::max(h, 1);
    offsetX_ = (dw - frameW_) / 2;
    offsetY_ = (dh - frameH_) / 2;
}

engine::Vec2 DesktopWindow::toPoint(const engine::Director& director, float windowX, float windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    float px = windowX * dw / std::max(ww, 1) - offsetX_;
    float py = windowY * dh / std::max(wh, 1) - offsetY_;
    px = std::clamp(px, 0.0f, static_cast<float>(frameW_));
    py = std::clamp(py, 0.0f, static_cast<float>(frameH_));
    return director.metrics().pixelToPoint({px, py});
}

DesktopWindow::Events DesktopWindow::pumpEvents(engine::Director& director, int waitMs) {
    Events out;
    SDL_Event e;
    bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    while (have) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    out.minimised = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    out.restored = true;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    fitFrame();
                break;
            case SDL_MOUSEBUTTONDOWN:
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
            case SDL_FINGERDOWN:
                if (!pressed_) {
                    pressed_ = fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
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

void DesktopWindow::present(const render::Framebuffer& frame, bool changed, const AdPlaceholder& ads,
                            render::Framebuffer* capture) {
    if (frame.empty())
        return;
    if (texture_ == nullptr || textureW_ != frame.width() || textureH_ != frame.height()) {
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width(), frame.height());
        textureW_ = frame.width();
        textureH_ = frame.height();
        changed = true;
    }
    if (texture_ == nullptr)
        return;
    if (changed)
        SDL_UpdateTexture(texture_, nullptr, frame.row(0), frame.width() * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{offsetX_, offsetY_, frameW_, frameH_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (ads.centreShown()) {
        // A medium rectangle (300 x 250) in the middle, four fifths of the width.
        int w = frameW_ * 4 / 5, h = w * 250 / 300;
        SDL_Rect box{offsetX_ + (frameW_ - w) / 2, offsetY_ + (frameH_ - h) / 2, w, h};
        SDL_SetRenderDrawColor(renderer_, 224, 224, 224, 235);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawColor(renderer_, 150, 150, 150, 255);
        SDL_RenderDrawRect(renderer_, &box);
    }
    if (ads.bannerShown()) {
        // A banner of 320 x 50 proportions across the bottom of the frame.
        int h = std::max(1, frameW_ * 50 / 320);
        SDL_Rect band{offsetX_, offsetY_ + frameH_ - h, frameW_, h};
        SDL_SetRenderDrawColor(renderer_, 214, 214, 214, 255);
        SDL_RenderFillRect(renderer_, &band);
        SDL_SetRenderDrawColor(renderer_, 160, 160, 160, 255);
        SDL_RenderDrawLine(renderer_, band.x, band.y, band.x + band.w - 1, band.y);
    }
    if (capture != nullptr) {
        int dw = 0, dh = 0;
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        capture->resize(dw, dh);
        if (!capture->empty() &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture->row(0), dw * 4) != 0)
            capture->resize(0, 0);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace desktop
