// The desktop host's command line, and where its records live.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    int frameWidth = 540;
    int frameHeight = 960;
    std::string dataDir;     // empty: the user's data folder (see dataFolder)
    std::string assetsDir;   // empty: the assets the build assembled
    std::string screenshot;  // when set: write the window's picture after `frames` frames, then quit
    int frames = 1;
    bool firstFrame = false;  // print the time from process start to the first frame shown, then quit
    bool software = false;    // draw with the software renderer even where a GPU context can be made

    // Parses the arguments after the program name; on a bad option returns nothing and sets `error`.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string& error);
    // The folder of the records: --data-dir, else $XDG_DATA_HOME/lumora, else $HOME/.local/share/lumora
    // (relative XDG and HOME values are ignored, as the base directory rules say); empty when none is known.
    std::string dataFolder() const;
};

}  // namespace desktop
