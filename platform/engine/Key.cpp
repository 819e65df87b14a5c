// The one table of key names.
#include "platform/engine/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Translates between key names and key presses through one table searched from the front. Parsing
// strips an optional shift prefix, then an optional keypad prefix, and compares what is left
// without regard to case; naming does the reverse lookup.
struct Named {
    std::string_view name;
    Key key;
};

// The count must match the rows: a missing row would leave an entry with an empty name, which an
// empty input would match.
constexpr std::array<Named, 18> kNames{{
    {"Enter", Key::Enter},
    {"Space", Key::Space},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Home", Key::Home},
    {"End", Key::End},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"F", Key::F},
    {"N", Key::N},
    {"Y", Key::Y},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<KeyPress> parseKey(std::string_view name) {
    bool shift = false;
    constexpr std::string_view kShift = "Shift+";
    // The name must be longer than the prefix, so "Shift+" alone is left whole and matches
    // nothing.
    if (name.size() > kShift.size() && sameLetters(name.substr(0, kShift.size()), kShift)) {
        shift = true;
        name.remove_prefix(kShift.size());
    }
    // Runs after the shift prefix is gone, so "Shift+KP1" also ends as "1"; the length test leaves
    // "KP10" alone.
    if (name.size() == 3 && sameLetters(name.substr(0, 2), "KP"))
        name.remove_prefix(2);
    for (const Named& n : kNames) {
        if (sameLetters(n.name, name))
            return KeyPress{n.key, shift};
    }
    return std::nullopt;
}

std::string keyName(KeyPress press) {
    for (const Named& n : kNames) {
        // A keypad press comes back under its row name: "KP1" parses to Digit1, which is named
        // "1".
        if (n.key == press.key)
            return (press.shift ? "Shift+" : "") + std::string(n.name);
    }
    return {};
}

// This text is separate from the table, so a new key must be added in both places.
std::string_view keyNames() {
    return "Enter Space Escape Backspace Tab Shift+Tab Up Down PageUp PageDown Home End 1 2 3 4 KP1 KP2 KP3 "
           "KP4 F N Y";
}

}  // namespace engine
