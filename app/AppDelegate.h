// The application object: the render-surface request, the start-up handler and the background and
// foreground handlers that bring the app to its launch screen and keep its frame loop in step.
#pragma once

#include "platform/engine/Application.h"

class AppDelegate : public engine::Application {
public:
    // Name of a render view the app creates itself (when the host has not installed one).
    static constexpr const char* kViewName = "lumora";

    // Asks for 8-bit red, green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer.
    void configureSurface(engine::SurfaceAttributes& attributes) override;
    // Fixes the view, frame interval, screen metrics and asset folders, fills the navigation table, then runs
    // the launch screen.
    bool launchFinished() override;
    // Stops the frame loop; nothing else.
    void enteredBackground() override;
    // Restarts the frame loop; nothing else.
    void enteringForeground() override;
};
