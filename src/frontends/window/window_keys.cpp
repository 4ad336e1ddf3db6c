/*
 * Turns SDL input into PC keys by two separate routes: key presses are looked up in tables, while
 * text is decoded and mapped to CP437. A press of a character key yields nothing from the tables,
 * so a typed letter enters the queue of WindowPlatform::Handle once, through its text.
 */
#include "frontends/window/window_keys.h"

#include "base/cp437.h"

namespace kelvorati {
namespace {

struct KeyPress {
  SDL_Keycode key;
  Key pc;
};

constexpr KeyPress kKeys[] = {
    {SDLK_RETURN, keys::Enter},  {SDLK_KP_ENTER, keys::Enter},
    {SDLK_ESCAPE, keys::Esc},    {SDLK_BACKSPACE, keys::Backspace},
    {SDLK_TAB, keys::Tab},       {SDLK_UP, keys::Up},
    {SDLK_DOWN, keys::Down},     {SDLK_LEFT, keys::Left},
    {SDLK_RIGHT, keys::Right},   {SDLK_HOME, keys::Home},
    {SDLK_END, keys::End},       {SDLK_PAGEUP, keys::PgUp},
    {SDLK_PAGEDOWN, keys::PgDn}, {SDLK_INSERT, keys::Ins},
    {SDLK_DELETE, keys::Del},    {SDLK_F1, keys::F(1)},
    {SDLK_F2, keys::F(2)},       {SDLK_F3, keys::F(3)},
    {SDLK_F4, keys::F(4)},       {SDLK_F5, keys::F(5)},
    {SDLK_F6, keys::F(6)},       {SDLK_F7, keys::F(7)},
    {SDLK_F8, keys::F(8)},       {SDLK_F9, keys::F(9)},
    {SDLK_F10, keys::F(10)},
};

// The keypad's second meaning, which it has while Num Lock is off; with Num Lock on its digits
// arrive as text.
constexpr KeyPress kKeypad[] = {
    {SDLK_KP_7, keys::Home},  {SDLK_KP_8, keys::Up},       {SDLK_KP_9, keys::PgUp}, {SDLK_KP_4, keys::Left},
    {SDLK_KP_6, keys::Right}, {SDLK_KP_1, keys::End},      {SDLK_KP_2, keys::Down}, {SDLK_KP_3, keys::PgDn},
    {SDLK_KP_0, keys::Ins},   {SDLK_KP_PERIOD, keys::Del},
};

}  // namespace

std::optional<Key> KeyForKeyPress(SDL_Keycode key, Uint16 modifiers) {
  // Must come before the table search, which would return Enter for these two keys whatever the
  // modifiers.
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT)) return std::nullopt;
  for (const KeyPress& k : kKeys) {
    if (k.key == key) return k.pc;
  }
  // Without this test a keypad 7 under Num Lock would give Home as well as its digit.
  if (!(modifiers & KMOD_NUM)) {
    for (const KeyPress& k : kKeypad) {
      if (k.key == key) return k.pc;
    }
  }
  return std::nullopt;
}

std::vector<Key> KeysForText(std::string_view utf8) {
  std::vector<Key> out;
  for (size_t pos = 0; pos < utf8.size();) {
    // DecodeUtf8 moves pos past what it read; the loop has no step of its own.
    const char32_t ch = cp437::DecodeUtf8(utf8, pos);
    // A character that maps to code 0 is dropped too, so Key{0, 0} never comes out.
    if (auto code = cp437::FromUnicode(ch); code && *code != 0) out.push_back(Key{*code, 0});
  }
  return out;
}

}  // namespace kelvorati
