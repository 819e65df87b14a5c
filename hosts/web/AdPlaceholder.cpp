// Bridge methods that toggle the page's placeholder boxes (lumora-shell.js, `Module.lumoraAds`).
#include "hosts/web/AdPlaceholder.h"

#include <emscripten.h>

#include "platform/host/Bridge.h"

namespace web {

namespace {
// clang-format off
EM_JS(void, lumora_ads_set, (int which, int shown), { Module.lumoraAds.set(which, shown != 0); });
// clang-format on

// The page's placeholders, by number.
enum Placement { kBanner = 0, kCentre = 1, kInterstitial = 2 };
}  // namespace

void AdPlaceholder::install() {
    auto& bridge = host::Bridge::shared();
    bridge.registerMethod(kActivityClass, "showAd", "(Z)V", [](bool on) { lumora_ads_set(kBanner, on); });
    bridge.registerMethod(kActivityClass, "showNewAd", "(Z)V", [](bool on) { lumora_ads_set(kCentre, on); });
    // An interstitial placeholder needs no preparation.
    bridge.registerMethod(kActivityClass, "createInterAd", "(Z)V", [](bool) {});
    bridge.registerMethod(kActivityClass, "showInterAd", "(Z)V",
                          [](bool) { lumora_ads_set(kInterstitial, true); });
}

}  // namespace web
