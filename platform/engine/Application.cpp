// The one current application and the app's registered entry.
#include "platform/engine/Application.h"

#include "platform/engine/RenderView.h"

namespace engine {

namespace {
Application* gCurrent = nullptr;
AppEntry gEntry = nullptr;
}  // namespace

Application::Application() {
    gCurrent = this;
}

Application::~Application() {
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

}  // namespace engine
