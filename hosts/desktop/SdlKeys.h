// The window's keys as the app's key presses: SDL key codes to the engine's keys (the keypad's 1 to 4 are
// the digits), with Shift for Tab; a held key repeats only where repeating means something (scrolling,
// moving the focus).
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/engine/Key.h"

namespace desktop {

// The press an SDL key-down event stands for, or nothing (other keys, Ctrl, Alt or GUI held, or a repeat
// of a key that presses a button).
std::optional<engine::KeyPress> keyPressOf(const SDL_KeyboardEvent& event);

}  // namespace desktop
