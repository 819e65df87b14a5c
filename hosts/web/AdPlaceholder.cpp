// Bridge methods that toggle the page's placeholder boxes (lumora-shell.js, `Module.lumoraAds`).
#include "hosts/web/AdPlaceholder.h"

#include <emscripten.h>

#include "platform/host/Bridge.h"
#include "platform/host/Log.h"
#include "screens/common/NativeLauncher.h"

namespace web {

namespace {
// clang-format off
EM_JS(void, lumora_ads_set, (int which, int shown), { Module.lumoraAds.set(which, shown != 0); });
// clang-format on

// The page's placeholders, by number.
enum Placement { kBanner = 0, kCentre = 1 };
}  // namespace

// The class name and signature come from the launcher's own constants, so both sides of the bridge
// keep to the same values. The lambdas capture nothing and hold no state; the two that show a box
// pass the flag on to the page with the number of its placeholder.
void AdPlaceholder::install() {
    auto& bridge = host::Bridge::shared();
    const char* cls = NativeLauncher::kActivityClass;
    const char* sig = NativeLauncher::kSignature;
    bridge.registerMethod(cls, "showAd", sig, [](bool on) { lumora_ads_set(kBanner, on); });
    bridge.registerMethod(cls, "showNewAd", sig, [](bool on) { lumora_ads_set(kCentre, on); });
    // The interstitial methods ignore their flag and leave the page as it is, but are registered
    // so that the app's calls find a method.
    bridge.registerMethod(cls, "createInterAd", sig, [](bool) {
        host::log(host::LogLevel::Info, "ads", "interstitial prepared (placeholder)");
    });
    bridge.registerMethod(cls, "showInterAd", sig, [](bool) {
        host::log(host::LogLevel::Info, "ads", "interstitial requested (placeholder, nothing shown)");
    });
}

}  // namespace web
