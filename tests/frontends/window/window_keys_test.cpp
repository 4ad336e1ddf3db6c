#include "frontends/window/window_keys.h"

#include <gtest/gtest.h>

namespace kelvorati {
namespace {

TEST(WindowKeys, KeyPressesBecomeThePcKeys) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    std::optional<Key> expected;
  };
  const Case cases[] = {
      {SDLK_RETURN, 0, keys::Enter},
      {SDLK_KP_ENTER, KMOD_NUM, keys::Enter},
      {SDLK_ESCAPE, 0, keys::Esc},
      {SDLK_BACKSPACE, 0, keys::Backspace},
      {SDLK_TAB, 0, keys::Tab},
      {SDLK_UP, 0, keys::Up},
      {SDLK_DOWN, KMOD_SHIFT, keys::Down},
      {SDLK_LEFT, 0, keys::Left},
      {SDLK_RIGHT, 0, keys::Right},
      {SDLK_HOME, 0, keys::Home},
      {SDLK_END, 0, keys::End},
      {SDLK_PAGEUP, 0, keys::PgUp},
      {SDLK_PAGEDOWN, 0, keys::PgDn},
      {SDLK_INSERT, 0, keys::Ins},
      {SDLK_DELETE, 0, keys::Del},
      {SDLK_F1, 0, Key{0, 59}},
      {SDLK_F5, 0, keys::F(5)},
      {SDLK_F10, 0, Key{0, 68}},
      // The PC had no F11 and F12; the program would take them for nothing.
      {SDLK_F11, 0, std::nullopt},
      // Alt+Enter belongs to the window (full screen).
      {SDLK_RETURN, KMOD_LALT, std::nullopt},
      // The keypad without Num Lock moves; with it, its digits come as text.
      {SDLK_KP_8, 0, keys::Up},
      {SDLK_KP_1, 0, keys::End},
      {SDLK_KP_3, 0, keys::PgDn},
      {SDLK_KP_PERIOD, 0, keys::Del},
      {SDLK_KP_8, KMOD_NUM, std::nullopt},
      // Characters come as text, never twice.
      {SDLK_a, 0, std::nullopt},
      {SDLK_SPACE, 0, std::nullopt},
      {SDLK_1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyForKeyPress(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key) << " " << c.modifiers;
  }
}

TEST(WindowKeys, TextBecomesCodePageKeysAndWhatItLacksIsDropped) {
  const std::vector<Key> expected = {Key{'a', 0},  Key{'Q', 0},  Key{'7', 0},  Key{' ', 0},
                                     Key{0x84, 0}, Key{0x8E, 0}, Key{0x94, 0}, Key{0x99, 0},
                                     Key{0x81, 0}, Key{0x9A, 0}, Key{0xE1, 0}, Key{'.', 0}};
  EXPECT_EQ(KeysForText("aQ7 äÄöÖüÜß€."), expected);
  EXPECT_TRUE(KeysForText("€").empty());
  EXPECT_TRUE(KeysForText("").empty());
}

}  // namespace
}  // namespace kelvorati
