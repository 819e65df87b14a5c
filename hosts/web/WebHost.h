// The web host: starts the app in the page, steps it at 60 Hz on the display's animation frames, hands it
// touches and the page's visibility, and shows its frames on the canvas. One per page. The page fetches the
// assets in packages while the app runs; the host keeps the app from reaching a screen whose package has
// not arrived (see setPackages).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/common/AccessMirror.h"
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
    // A key press by the driver's key name ("Enter", "Shift+Tab", "1"...); false for an unknown name.
    bool key(const std::string& name);
    // A press of button `index` of the mirror's tree `generation` (the page's accessible button).
    bool press(int generation, int index);
    // What of the assets the page has put in the file system so far: kLaunchPackage (what the launch
    // screen draws; the app starts with it), kTopPackage (also what the top screen draws and plays) or
    // kAllPackages. Until the top screen's package is there, the app's frames stop where the launch screen
    // would end; until all are there, touches, keys and presses wait (in order) and are delivered when they
    // are. While either wait holds the app, the page is asked to show its loading bar.
    static constexpr int kLaunchPackage = 1;
    static constexpr int kTopPackage = 2;
    static constexpr int kAllPackages = 3;
    void setPackages(int stage);

    // Milliseconds the mirror's update takes on average over `times` runs, with the tree rebuilt and sent
    // each time (`changed`) or with nothing changed.
    double mirrorCost(int times, bool changed);
    // Milliseconds the last animation frame spent presenting (drawing on the GPU, or copying the software
    // renderer's frame to the canvas); the rest of it went to stepping the app (and, for the software
    // renderer, drawing each frame stepped).
    double lastPresentMs() const { return lastPresentMs_; }
    // While held the page's animation frames step and show nothing (a test steps the app through probes).
    void hold(bool held) { held_ = held; }
    // The agreement of the two renderers on the current frame (see CanvasPresenter::agreement).
    std::string agreement() { return presenter_.agreement(engine::Director::shared()); }

private:
    CanvasPresenter presenter_;
    hosts::FrameClock clock_;
    hosts::AccessMirror mirror_{[](const std::string& json) { sendMirror(json); }};
    static void sendMirror(const std::string& json);
    bool launchWouldEnd() const;
    // Runs `input` now, or keeps it until every package has arrived.
    void deliver(std::function<void()> input);
    void setWaiting(bool waiting);
    bool hidden_ = false;
    bool held_ = false;
    double lastPresentMs_ = 0;
    int packages_ = kLaunchPackage;
    std::vector<std::function<void()>> heldInput_;
    bool waiting_ = false;
};

}  // namespace web
