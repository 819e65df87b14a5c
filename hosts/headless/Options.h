// The headless host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

struct Options {
    int frameWidth = 1080;
    int frameHeight = 1920;
    std::string dataDir;  // empty: a new temporary folder
    std::string assetsDir;
    std::optional<std::uint64_t> seed;
    std::string scriptFile;   // empty: standard input
    bool firstFrame = false;  // run and draw frame 1 before the commands, printing the time to it
    bool timeFrames = false;  // draw every frame as a window would and report the frame times at the end

    // Parses the arguments after the program name (`--headless` itself is accepted and ignored). On a bad
    // option returns nothing and sets `error` to a one-line message.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace headless
