// Stands in for the host's advertisements: the app's four bridge methods, a neutral band where the banner
// goes and a box where the centre advertisement goes while they are shown, and a log line for each
// interstitial request. No advertising network is contacted.
#pragma once

namespace desktop {

class AdPlaceholder {
public:
    // Registers the four methods on the process bridge (they refer to this object until uninstall()).
    void install();
    // Takes the methods off the bridge again.
    void uninstall();
    bool bannerShown() const { return banner_; }
    bool centreShown() const { return centre_; }
    // Bumped by every change of what is shown, so the window knows to redraw.
    unsigned generation() const { return generation_; }

private:
    bool banner_ = false;
    bool centre_ = false;
    unsigned generation_ = 0;
};

}  // namespace desktop
