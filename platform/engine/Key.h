// The keys the app answers to, one press at a time, by the names scripts and the hosts use for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A key the app answers to (the digits are those of the row and of the numeric keypad alike).
enum class Key {
    Enter,
    Space,
    Escape,
    Backspace,
    Tab,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    F,
    N,
    Y,
};

// One key press; with `shift` held (only Tab tells the difference).
struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
    bool operator==(const KeyPress&) const = default;
};

// The press named `name`: "Enter", "Space", "Escape", "Backspace", "Tab", "Shift+Tab", "Up", "Down",
// "PageUp", "PageDown", "Home", "End", "1" to "4" (also "KP1" to "KP4", the numeric keypad), "F", "N", "Y";
// letters in either case. Nothing for any other name.
std::optional<KeyPress> parseKey(std::string_view name);

// The name parseKey reads back as `press`.
std::string keyName(KeyPress press);

// Every name parseKey knows, separated by spaces (for usage lines).
std::string_view keyNames();

}  // namespace engine
