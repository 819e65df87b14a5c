// The web host: starts the app in the page, steps it at 60 Hz on the display's animation frames, hands it
// touches and the page's visibility, and shows its frames on the canvas. One per page.
#pragma once

#include <string>

#include "hosts/common/FrameClock.h"
#include "hosts/web/CanvasPresenter.h"

namespace web {

class WebHost {
public:
    // The one host of the page.
    static WebHost& shared();

    // Records, audio, open-URL, advertising and assets, then the app's start-up on a canvas of
    // `width` x `height` pixels. Returns false when the app's start-up handler failed.
    bool start(int width, int height);
    // One animation frame at `millis` on the page's clock: runs the app frames that are due and shows the
    // result; true when a new frame reached the canvas.
    bool animationFrame(double millis);
    // The canvas now has `width` x `height` pixels.
    void resize(int width, int height);
    // A touch at canvas pixel (x, y), y down; phase 0 began, 1 moved, 2 ended, 3 cancelled.
    void touch(int phase, double x, double y);
    // The page was hidden (the app goes to the background) or shown again (it comes back).
    void setHidden(bool hidden);
    // Runs one headless-driver command (dump, store, set, events...) and returns what it printed.
    std::string probe(const std::string& command);

private:
    CanvasPresenter presenter_;
    hosts::FrameClock clock_;
    bool hidden_ = false;
};

}  // namespace web
