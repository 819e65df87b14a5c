// The window's key events as the app's key presses: the table, Shift for Tab, modifiers and repeats.
#include <gtest/gtest.h>

#include "hosts/desktop/SdlKeys.h"

namespace {

// Builds SDL key-down events by hand, with no window, and checks what press the desktop host makes
// of each. A press is compared by its driver name, so one string covers both the key and Shift.
// The table also holds events that must give no press: an unused letter, Return with Control held,
// and a repeated Return, whereas a repeated Down still counts so that holding it keeps scrolling.
SDL_KeyboardEvent keyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.repeat = repeat;
    e.keysym.sym = code;
    e.keysym.mod = mod;
    return e;
}

struct KeyCase {
    // Also becomes the test's name, so it holds only letters and digits and must be unique.
    const char* name;
    SDL_KeyboardEvent event;
    const char* expected;  // the press as the driver names it; null for none
};

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, BecomeTheAppsKeyPresses) {
    const KeyCase& c = GetParam();
    auto press = desktop::keyPressOf(c.event);
    if (c.expected == nullptr) {
        EXPECT_FALSE(press.has_value());
    } else {
        // Stops the test here on an empty optional, before the next line reads it.
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(engine::keyName(*press), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdlKeys,
    ::testing::Values(
        KeyCase{"Return", keyDown(SDLK_RETURN), "Enter"},
        KeyCase{"KeypadEnter", keyDown(SDLK_KP_ENTER), "Enter"},
        KeyCase{"Space", keyDown(SDLK_SPACE), "Space"}, KeyCase{"Escape", keyDown(SDLK_ESCAPE), "Escape"},
        KeyCase{"Backspace", keyDown(SDLK_BACKSPACE), "Backspace"}, KeyCase{"Tab", keyDown(SDLK_TAB), "Tab"},
        KeyCase{"ShiftTab", keyDown(SDLK_TAB, KMOD_LSHIFT), "Shift+Tab"},
        KeyCase{"PageDown", keyDown(SDLK_PAGEDOWN), "PageDown"}, KeyCase{"Home", keyDown(SDLK_HOME), "Home"},
        KeyCase{"Digit3", keyDown(SDLK_3), "3"}, KeyCase{"Keypad4", keyDown(SDLK_KP_4), "4"},
        KeyCase{"LetterF", keyDown(SDLK_f), "F"}, KeyCase{"LetterY", keyDown(SDLK_y), "Y"},
        KeyCase{"OtherLetter", keyDown(SDLK_q), nullptr},
        KeyCase{"CtrlHeld", keyDown(SDLK_RETURN, KMOD_LCTRL), nullptr},
        KeyCase{"RepeatOfAPress", keyDown(SDLK_RETURN, KMOD_NONE, 1), nullptr},
        KeyCase{"RepeatOfAScroll", keyDown(SDLK_DOWN, KMOD_NONE, 1), "Down"}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

}  // namespace
