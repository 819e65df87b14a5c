// The one owner of the application object, and the entry's registration with the engine.
#include "app/startup/NativeEntry.h"

#include <memory>

#include "app/startup/AppDelegate.h"
#include "platform/host/Log.h"

namespace {

std::unique_ptr<AppDelegate>& appOwner() {
    static std::unique_ptr<AppDelegate> owner;
    return owner;
}

// Hosts find the entry through the engine; this object is linked into every program that runs the app.
[[maybe_unused]] const bool kRegistered = [] {
    engine::setAppEntry(&lumoraNativeInit);
    return true;
}();

}  // namespace

void lumoraNativeInit() {
    host::log(host::LogLevel::Debug, "main", "lumoraNativeInit");
    appOwner() = std::make_unique<AppDelegate>();
}
