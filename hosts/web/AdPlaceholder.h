// The host's side of the advertising methods: the page shows a labelled placeholder where a banner, a
// centre advertisement or an interstitial would be, outside the app's scene.
#pragma once

namespace web {

class AdPlaceholder {
public:
    // The host activity class the app's launcher calls.
    static constexpr const char* kActivityClass = "org/lumora/app/Lumora";

    // Registers "showAd", "showNewAd", "createInterAd" and "showInterAd" (all "(Z)V") on the bridge.
    static void install();
};

}  // namespace web
