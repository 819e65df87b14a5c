// The application object and its lifecycle hooks, and how app code plugs its start-up into a host.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

struct SurfaceAttributes;
class RenderView;

class Application {
public:
    // Registers itself as the current application (one at a time).
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application, or null.
    static Application* current();

    // Asked before the start-up handler: the render surface's pixel format. The default leaves it.
    virtual void configureSurface(SurfaceAttributes& attributes);
    // The start-up handler, called once when the render surface is ready; false ends the run.
    virtual bool launchFinished() = 0;
    // The app goes to the background / comes back.
    virtual void enteredBackground() {}
    virtual void enteringForeground() {}
};

// The native initialisation entry of the app: creates (and keeps) its Application.
using AppEntry = void (*)();
// App code registers its entry once; hosts call it at start-up. Null clears it.
void setAppEntry(AppEntry entry);
AppEntry appEntry();

enum class StartResult { Started, NoApp, Failed };
// Starts the app as a host activity does: installs `view` as the director's render view, calls the registered
// entry, asks the application for its surface attributes and runs its start-up handler. Without an app it
// runs an empty scene (NoApp). `hostTag` names the host in log lines.
StartResult startApplication(std::shared_ptr<RenderView> view, std::string_view hostTag);

}  // namespace engine
