// Each operation is one lookup-and-call through the host bridge.
#include "screens/common/NativeLauncher.h"

#include "platform/host/Bridge.h"

namespace {

// Class and signature are fixed here for all operations, so a method with other parameters or a
// result cannot go through this helper.
void callHost(const char* method, bool arg) {
    host::Bridge::shared().call(NativeLauncher::kActivityClass, method, NativeLauncher::kSignature, arg);
}

}  // namespace

void NativeLauncher::showCenterAd(bool visible) {
    callHost("showNewAd", visible);
}

void NativeLauncher::showAd(bool visible) {
    callHost("showAd", visible);
}

void NativeLauncher::createInterAd() {
    // The shared signature demands a boolean, so a constant is passed.
    callHost("createInterAd", true);
}

void NativeLauncher::showInterAd(bool flag) {
    callHost("showInterAd", flag);
}
