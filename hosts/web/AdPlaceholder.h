// The host's side of the advertising methods: the page shows a labelled placeholder where the banner or
// the centre advertisement would be, outside the app's scene; interstitials are only logged.
#pragma once

namespace web {

class AdPlaceholder {
public:
    // Registers "showAd", "showNewAd", "createInterAd" and "showInterAd" on the bridge under the host
    // activity class the app's launcher calls.
    static void install();
};

}  // namespace web
