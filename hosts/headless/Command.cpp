// Parsing the driver's command lines: words split at white space, numbers read whole or not at all.
#include "hosts/headless/Command.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace headless {

namespace {

// Turns one script line into a Command or a CommandError, without touching the app or the store.
// parseCommand splits the line into words, matches the first against the known commands and fills
// the fields that kind needs, with parseSet doing so for `set`. Free text such as file names,
// selectors and string values is cut from the line itself by restAfter, because joining the words
// again would lose their spacing. A bad argument gives an error in place of a half-filled command.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The text after the first `count` words and the single space that follows them.
std::string restAfter(const std::string& line, int count) {
    std::size_t i = 0;
    for (int w = 0; w < count; ++w) {
        // isspace is undefined for most negative values, so bytes of non-ASCII text are cast to
        // unsigned char first.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
    }
    // Only one separator is dropped, so further spaces belong to the text. A line that ends with
    // its last counted word gives an empty string.
    if (i < line.size())
        ++i;
    return line.substr(std::min(i, line.size()));
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5x" ends short and is refused.
    // Overflow gives infinity and "nan" parses, and isfinite turns both away. `out` may have been
    // written even when the result is false.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes no leading plus sign and reports a number too large for long long, so "+5" is
// refused just as "5x" is.
bool toLong(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

CommandError usage(const std::string& form) {
    // The status equals Driver::kBadInput and becomes the exit status of the run.
    return {2, "usage: " + form};
}

std::string runLimit() {
    return "a run holds at most " + std::to_string(kMaxRunFrames) + " frames";
}

std::variant<Command, CommandError> parseSet(const std::vector<std::string>& w, const std::string& line) {
    const std::string form = "set KEY int|float|bool|string VALUE";
    if (w.size() < 3)
        return usage(form);
    Command c;
    c.kind = Command::Kind::Set;
    c.key = w[1];
    const std::string& type = w[2];
    // A string may be empty or hold spaces, so it is taken before the exact word count is
    // demanded: `set k string` gives an empty value.
    if (type == "string") {
        c.value = restAfter(line, 3);
        return c;
    }
    if (w.size() != 4)
        return usage(form);
    const std::string& v = w[3];
    if (type == "int") {
        std::int32_t i = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        // A number beyond 32 bits sets ec and trailing text leaves ptr short, so 2147483648 and
        // 12x are both refused.
        if (r.ec != std::errc() || r.ptr != v.data() + v.size())
            return CommandError{2, "not an int: '" + v + "'"};
        c.value = i;
    } else if (type == "float") {
        float f = 0;
        if (!toFloat(v, f))
            return CommandError{2, "not a float: '" + v + "'"};
        c.value = f;
    } else if (type == "bool") {
        if (v != "true" && v != "false")
            return CommandError{2, "a bool is true or false, not '" + v + "'"};
        c.value = v == "true";
    } else {
        return CommandError{2, "unknown type '" + type + "'; " + form};
    }
    return c;
}

}  // namespace

// Must agree with the frames Driver::execute steps for each kind, since its limit check relies on
// this count. A drag adds a press and a lift frame to its moves, so 4 moves make 6 frames. A new
// kind that steps frames needs its own case, as the default counts none.
long long Command::framesRun() const {
    switch (kind) {
        case Kind::Step:
            return frames;
        case Kind::TapAt:
        case Kind::TapMatch:
        case Kind::Key:
            return 2;
        case Kind::Drag:
            return frames + 2;
        default:
            return 0;
    }
}

std::variant<Command, CommandError> parseCommand(const std::string& rawLine) {
    std::string line = rawLine;
    // restAfter keeps trailing characters, so a carriage return left here would end up in a file
    // name or a string value.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const auto w = words(line);
    Command c;
    if (w.empty() || w[0][0] == '#')
        return c;
    const std::string& cmd = w[0];

    if (cmd == "step") {
        if (w.size() != 2)
            return usage("step N");
        if (!toLong(w[1], c.frames) || c.frames < 0)
            return usage("step N (a whole number >= 0)");
        if (c.frames > kMaxRunFrames)
            return usage("step N (" + runLimit() + ")");
        c.kind = Command::Kind::Step;
        return c;
    }
    if (cmd == "wait") {
        float s = 0;
        if (w.size() != 2)
            return usage("wait SECONDS");
        if (!toFloat(w[1], s) || s < 0)
            return usage("wait SECONDS (a number >= 0)");
        // Seconds become the nearest whole number of frames at 60 a second: 0.01 gives 0.6, so 1
        // frame. The limit is checked while the count is still a double, because converting one
        // too large for long long is undefined.
        const double frames = std::round(static_cast<double>(s) * 60.0);
        if (frames > static_cast<double>(kMaxRunFrames))
            return usage("wait SECONDS (" + runLimit() + ")");
        c.kind = Command::Kind::Step;
        c.frames = static_cast<long long>(frames);
        return c;
    }
    if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (w.size() != 3 || !toFloat(w[1], c.from.x) || !toFloat(w[2], c.from.y))
            return usage(cmd + " X Y");
        c.kind = Command::Kind::Touch;
        c.phase = cmd == "down"   ? engine::TouchPhase::Began
                  : cmd == "move" ? engine::TouchPhase::Moved
                                  : engine::TouchPhase::Ended;
        return c;
    }
    if (cmd == "tap") {
        // `tap text=Hello World` also has three words, but its second is not a number, so it goes
        // on to the selector.
        if (w.size() == 3 && toFloat(w[1], c.from.x) && toFloat(w[2], c.from.y)) {
            c.kind = Command::Kind::TapAt;
            return c;
        }
        c.text = restAfter(line, 1);
        c.selector = Selector::parse(c.text);
        if (!c.selector)
            return usage("tap X Y | tap tag=N | tap image=NAME | tap text=TEXT [#K]");
        c.kind = Command::Kind::TapMatch;
        return c;
    }
    if (cmd == "key") {
        if (w.size() != 2)
            return usage("key NAME");
        auto press = engine::parseKey(w[1]);
        if (!press)
            return CommandError{
                2, "unknown key '" + w[1] + "'; the keys are " + std::string(engine::keyNames())};
        c.kind = Command::Kind::Key;
        c.press = *press;
        return c;
    }
    if (cmd == "drag") {
        float v[4];
        // The word count is tested first and a false `ok` keeps the loop from starting, so w[i +
        // 1] is never read past the end of a short line.
        bool ok = w.size() == 6 && toLong(w[5], c.frames) && c.frames >= 1;
        for (int i = 0; ok && i < 4; ++i)
            ok = toFloat(w[i + 1], v[i]);
        if (!ok)
            return usage("drag X1 Y1 X2 Y2 N (N >= 1)");
        // The press and the lift take a frame each, which leaves the limit less two for the moves.
        if (c.frames > kMaxRunFrames - 2)
            return usage("drag X1 Y1 X2 Y2 N (" + runLimit() + ")");
        c.kind = Command::Kind::Drag;
        c.from = {v[0], v[1]};
        c.to = {v[2], v[3]};
        return c;
    }
    struct Bare {
        const char* name;
        Command::Kind kind;
    };
    for (const Bare& b :
         {Bare{"dump", Command::Kind::Dump}, Bare{"store", Command::Kind::Store},
          Bare{"events", Command::Kind::Events}, Bare{"background", Command::Kind::Background},
          Bare{"foreground", Command::Kind::Foreground}}) {
        if (cmd == b.name) {
            if (w.size() != 1)
                return usage(cmd);
            c.kind = b.kind;
            return c;
        }
    }
    if (cmd == "set")
        return parseSet(w, line);
    if (cmd == "screenshot") {
        c.text = restAfter(line, 1);
        if (c.text.empty())
            return usage("screenshot FILE");
        c.kind = Command::Kind::Screenshot;
        return c;
    }
    if (cmd == "export-records" || cmd == "import-records" || cmd == "drop") {
        // The rest of the line is one file name, so spaces need no quotes, and quotes would become
        // part of the name.
        c.text = restAfter(line, 1);
        if (c.text.empty())
            return usage(cmd + " FILE");
        c.kind = cmd == "drop"             ? Command::Kind::Drop
                 : cmd == "export-records" ? Command::Kind::ExportRecords
                                           : Command::Kind::ImportRecords;
        return c;
    }
    if (cmd == "kill" || cmd == "quit") {
        c.kind = cmd == "kill" ? Command::Kind::Kill : Command::Kind::Quit;
        return c;
    }
    return CommandError{2, "unknown command '" + cmd + "'"};
}

}  // namespace headless
