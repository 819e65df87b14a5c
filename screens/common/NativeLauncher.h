// The bridge to the host activity's advertising methods: each operation calls one static method of the
// host activity class, and does nothing when the host lacks it.
#pragma once

class NativeLauncher {
public:
    NativeLauncher() = delete;

    // The host activity class whose static methods the bridge calls (hosts register theirs under it).
    static constexpr const char* kActivityClass = "org/lumora/app/Lumora";
    // The signature of every advertising method: one boolean, no result.
    static constexpr const char* kSignature = "(Z)V";

    // Shows (true) or hides (false) the centre advertisement: "showNewAd".
    static void showCenterAd(bool visible);
    // Shows or hides the banner: "showAd".
    static void showAd(bool visible);
    // Prepares an interstitial: "createInterAd" with true.
    static void createInterAd();
    // Shows an interstitial, passing the caller's flag through: "showInterAd".
    static void showInterAd(bool flag);
};
