// Parsing the headless host's options.
#include "hosts/headless/Options.h"

#include <charconv>

namespace headless {

// Both numbers must fill their side of the first 'x': "1080x1920" gives 1080 and 1920, while
// "1080x1920px" and "10x20x30" stop short of the end and fail. An empty side fails too, and a
// negative number parses but is refused by the range test. `w` and `h` may be changed even on
// failure, so the caller drops them then.
static bool parseFrame(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto r1 = std::from_chars(begin, begin + x, w);
    auto r2 = std::from_chars(begin + x + 1, end, h);
    return r1.ec == std::errc() && r1.ptr == begin + x && r2.ec == std::errc() && r2.ptr == end && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

// The first bad argument ends the parsing, and the half-filled options are discarded. When an
// option is repeated, the last value stands.
std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            continue;
        if (a == "--first-frame") {
            o.firstFrame = true;
            continue;
        }
        if (a == "--time-frames") {
            o.timeFrames = true;
            continue;
        }
        // Known names are sorted out first, so an unknown option at the end is reported as unknown
        // and not as lacking a value.
        bool takesValue =
            a == "--frame" || a == "--data-dir" || a == "--assets" || a == "--seed" || a == "--script";
        if (!takesValue) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return std::nullopt;
        }
        // Moves past the value, which is taken as it stands even if it begins with dashes.
        const std::string& v = args[++i];
        if (a == "--frame") {
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                error = "--frame wants WIDTHxHEIGHT in pixels, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--assets") {
            o.assetsDir = v;
        } else if (a == "--script") {
            o.scriptFile = v;
        } else {
            // Only `--seed` is left here. std::from_chars takes no minus sign for an unsigned
            // type, so "-1" fails, as do an empty value and one too large for 64 bits.
            std::uint64_t seed = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed wants a non-negative integer, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        }
    }
    return o;
}

}  // namespace headless
