// Option parsing for the desktop host.
#include "hosts/desktop/DesktopOptions.h"

#include <cstdlib>

namespace desktop {

namespace {

// Turns the command line into a DesktopOptions value and works out which folder holds the records.
// DesktopOptions::parse walks the arguments once, starting from the defaults, and stops at the
// first bad one with a message in error. Frame sizes go through parseSize, which writes its
// outputs only after both sides pass. dataFolder reads the environment when it is called, not
// while the options are parsed.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    // The first number has to stop exactly at the x: 540x960 gives 540 and 960, while 54ax960
    // stops at the a and is refused.
    if (end != text.c_str() + x)
        return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read that
        // value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--frame") {
            if (!value(v))
                return std::nullopt;
            if (!parseSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame takes WxH with sides from 16 to 8192, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return std::nullopt;
        } else if (a == "--first-frame") {
            o.firstFrame = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // An empty text was already refused by the value lambda, so one without digits is
            // caught here: strtol leaves end at its first character.
            if (*end != '\0' || n < 1 || n > 1000000) {
                error = "--frames takes a count from 1, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string DesktopOptions::dataFolder() const {
    if (!dataDir.empty())
        return dataDir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/lumora";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/lumora";
    return {};
}

}  // namespace desktop
