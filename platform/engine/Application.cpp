// The one current application and the app's registered entry.
#include "platform/engine/Application.h"

#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/engine/Scene.h"
#include "platform/host/Log.h"

namespace engine {

namespace {
// Keeps one current application and one start-up entry, and runs the start-up over them.
// Constructing an Application makes it current, so the entry called by startApplication only has
// to create one for current() to find it. The view is installed before the entry runs, and the
// surface attributes are passed to it before the start-up handler is called.
Application* gCurrent = nullptr;
AppEntry gEntry = nullptr;
}  // namespace

Application::Application() {
    gCurrent = this;
}

Application::~Application() {
    // A newer application may have taken over; destroying the older one must not clear it.
    if (gCurrent == this)
        gCurrent = nullptr;
}

Application* Application::current() {
    return gCurrent;
}

void Application::configureSurface(SurfaceAttributes&) {}

void setAppEntry(AppEntry entry) {
    gEntry = entry;
}

AppEntry appEntry() {
    return gEntry;
}

StartResult startApplication(std::shared_ptr<RenderView> view, std::string_view hostTag) {
    auto& director = Director::shared();
    director.setRenderView(std::move(view));
    if (gEntry)
        gEntry();
    Application* app = Application::current();
    if (app == nullptr) {
        host::log(host::LogLevel::Warn, hostTag, "no app is linked in: showing an empty scene");
        director.runWithScene(Scene::create());
        return StartResult::NoApp;
    }
    SurfaceAttributes attributes;
    app->configureSurface(attributes);
    if (director.renderView())
        director.renderView()->setSurfaceAttributes(attributes);
    if (!app->launchFinished()) {
        host::log(host::LogLevel::Error, hostTag, "the app's start-up handler failed");
        return StartResult::Failed;
    }
    return StartResult::Started;
}

}  // namespace engine
