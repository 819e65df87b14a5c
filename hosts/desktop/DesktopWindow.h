// The SDL2 window: shows each frame in the window's portrait column (hosts/common/PortraitColumn.h; the bars
// in the backgrounds' colour), recomputed at every resize, drawn on the GPU through a GL context where one
// can be made, else by the software renderer through the window's own surface; turns mouse and touch into
// the app's single touch and its keys into key presses, and reports minimise and restore.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/desktop/GlPresenter.h"
#include "platform/engine/Director.h"
#include "platform/render/Framebuffer.h"

namespace desktop {

class AdPlaceholder;

class DesktopWindow {
public:
    // What the events since the last call asked for.
    struct Events {
        bool quit = false;
        bool minimised = false;  // the window went to the background
        bool restored = false;   // and came back
        std::vector<std::string> dropped;  // paths of files dropped onto the window, in order
    };

    // A resizable window of `width` x `height` pixels, drawn on the GPU when `gpu` and a context can be
    // made (else through its surface, said once in the log); null with `error` set when none can be opened.
    static std::unique_ptr<DesktopWindow> open(int width, int height, bool gpu, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles the pending events, queueing touches and keys on `director`; waits up to `waitMs` for the first
    // one.
    Events pumpEvents(engine::Director& director, int waitMs);
    // The frame size in pixels: the window's portrait column.
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    // True when frames go through presentGpu() rather than present().
    bool gpu() const { return gl_ != nullptr; }
    // Draws the director's frame on the GPU and shows it with the advertisement placeholders over it (an
    // unchanged frame is drawn again only when `adsChanged`); `capture` as for present().
    void presentGpu(engine::Director& director, bool adsChanged, const AdPlaceholder& ads,
                    render::Framebuffer* capture = nullptr);
    // Shows `frame` (uploaded only when `changed`) with the advertisement placeholders over it; with
    // `capture`, the window's picture is read into it first (rows top to bottom, RGBA).
    void present(const render::Framebuffer& frame, bool changed, const AdPlaceholder& ads,
                 render::Framebuffer* capture = nullptr);

    DesktopWindow(SDL_Window* window, int width, int height, std::unique_ptr<GlPresenter> gl);

private:
    void fitFrame();
    // The advertisement placeholders' boxes over the frame, in drawable pixels, in drawing order.
    std::vector<GlPresenter::Fill> adBoxes(const AdPlaceholder& ads) const;
    // Draws the advertisement placeholders over the frame on `surface`.
    void drawAds(SDL_Surface* surface, const AdPlaceholder& ads) const;
    // Window coordinates (as events carry them) to a design point.
    engine::Vec2 toPoint(const engine::Director& director, float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlPresenter> gl_;  // null: the software renderer through the window's surface
    int frameW_ = 0, frameH_ = 0;
    int offsetX_ = 0, offsetY_ = 0;    // of the frame inside the drawable area
    int surfaceW_ = 0, surfaceH_ = 0;  // the window surface's size in pixels
    bool stale_ = true;                // the surface does not hold the last frame (new, or resized since)
    bool pressed_ = false;             // a mouse button or finger is down
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace desktop
