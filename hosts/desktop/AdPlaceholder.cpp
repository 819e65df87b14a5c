// The advertising methods of the desktop host.
#include "hosts/desktop/AdPlaceholder.h"

#include "platform/host/Bridge.h"
#include "platform/host/Log.h"
#include "screens/common/NativeLauncher.h"

namespace desktop {

// Puts four handlers on the shared bridge under the launcher's class name and signature: two
// record whether an advertisement area is shown, and two only write a log line. The window loop
// notices a change by comparing the generation number.
void AdPlaceholder::install() {
    auto& bridge = host::Bridge::shared();
    const char* cls = NativeLauncher::kActivityClass;
    const char* sig = NativeLauncher::kSignature;
    bridge.registerMethod(cls, "showAd", sig, [this](bool on) {
        // Compared before the assignment, so the number rises by one on a real change and stays
        // put when the same state is requested again.
        generation_ += banner_ != on;
        banner_ = on;
    });
    bridge.registerMethod(cls, "showNewAd", sig, [this](bool on) {
        generation_ += centre_ != on;
        centre_ = on;
    });
    bridge.registerMethod(cls, "createInterAd", sig, [](bool) {
        host::log(host::LogLevel::Info, "ads", "interstitial prepared (placeholder)");
    });
    bridge.registerMethod(cls, "showInterAd", sig, [](bool) {
        host::log(host::LogLevel::Info, "ads", "interstitial requested (placeholder, nothing shown)");
    });
}

void AdPlaceholder::uninstall() {
    host::Bridge::shared().clear();
}

}  // namespace desktop
