#pragma once

#include <SDL2/SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "base/key.h"

namespace kelvorati {

// The PC key a key press in the window stands for: Enter, Esc, Backspace, Tab, the arrows, F1–F10,
// Ins, Del, Home, End, PgUp and PgDn, also from the keypad while Num Lock is off. Characters are
// not keys here: they come as text input (see KeysForText), so the keyboard layout decides them.
// Alt+Enter is the window's own (full screen) and no key.
std::optional<Key> KeyForKeyPress(SDL_Keycode key, Uint16 modifiers);

// The keys of a piece of text input (UTF-8): each character that CP437 has, as its code; the
// others are dropped, as a PC keyboard could not have typed them.
std::vector<Key> KeysForText(std::string_view utf8);

}  // namespace kelvorati
