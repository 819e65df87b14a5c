// The key-code table.
#include "hosts/desktop/SdlKeys.h"

namespace desktop {

namespace {

// Translates SDL key-down events into the app's key presses. keyPressOf drops other event types
// and chords with Ctrl, Alt or GUI, looks the key code up in keyOf, then asks repeats whether a
// held key may fire again. Codes missing from the table give nothing, so a new key needs a case
// there, and a place in repeats if holding it is to count.
std::optional<engine::Key> keyOf(SDL_Keycode code) {
    using engine::Key;
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        case SDLK_f:
            return Key::F;
        case SDLK_n:
            return Key::N;
        case SDLK_y:
            return Key::Y;
        default:
            return std::nullopt;
    }
}

bool repeats(engine::Key key) {
    using engine::Key;
    return key == Key::Up || key == Key::Down || key == Key::PageUp || key == Key::PageDown ||
           key == Key::Tab;
}

}  // namespace

std::optional<engine::KeyPress> keyPressOf(const SDL_KeyboardEvent& event) {
    // Shift is not among the refused modifiers, since the press carries it: Shift+Tab gives Tab
    // with true.
    if (event.type != SDL_KEYDOWN || (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return std::nullopt;
    auto key = keyOf(event.keysym.sym);
    // The first press has repeat 0 and passes; after that a held Enter is dropped while a held
    // Down goes on.
    if (!key || (event.repeat != 0 && !repeats(*key)))
        return std::nullopt;
    return engine::KeyPress{*key, (event.keysym.mod & KMOD_SHIFT) != 0};
}

}  // namespace desktop
