// The one owner of the application object.
#include "app/NativeEntry.h"

#include <memory>

#include "app/AppDelegate.h"
#include "platform/host/Log.h"

namespace {

std::unique_ptr<AppDelegate>& appOwner() {
    static std::unique_ptr<AppDelegate> owner;
    return owner;
}

}  // namespace

void lumoraNativeInit() {
    host::log(host::LogLevel::Debug, "main", "lumoraNativeInit");
    appOwner() = std::make_unique<AppDelegate>();
}
