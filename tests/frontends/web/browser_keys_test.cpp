/*
 * Checks how the key value a browser reports, together with the shift state, becomes a PC key or
 * no key at all. Named keys map by name, and single characters go through CP437.
 */
#include "frontends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvorati {
namespace {

TEST(BrowserKeys, KeyValuesBecomeThePcKeys) {
  struct Case {
    std::string key;
    bool shift;
    std::optional<Key> expected;
  };
  // Shift matters for Tab, which becomes a key of its own, but not for ArrowDown, and letters
  // arrive already in upper case. Function keys count up from 58, so F10 is 68. Names without a PC
  // key, longer texts, the control character 7F and the lone first byte of a UTF-8 pair give
  // nothing.
  const Case cases[] = {
      {"Enter", false, keys::Enter},
      {"Escape", false, keys::Esc},
      {"Backspace", false, keys::Backspace},
      {"Tab", false, keys::Tab},
      {"Tab", true, Key{0, 15}},
      {"ArrowUp", false, keys::Up},
      {"ArrowDown", true, keys::Down},
      {"ArrowLeft", false, keys::Left},
      {"ArrowRight", false, keys::Right},
      {"Home", false, keys::Home},
      {"End", false, keys::End},
      {"PageUp", false, keys::PgUp},
      {"PageDown", false, keys::PgDn},
      {"Insert", false, keys::Ins},
      {"Delete", false, keys::Del},
      {"F1", false, Key{0, 59}},
      {"F10", false, Key{0, 68}},
      // The PC had no F11 and F12: they stay the browser's.
      {"F11", false, std::nullopt},
      {"a", false, Key{'a', 0}},
      {"Q", true, Key{'Q', 0}},
      {" ", false, Key{' ', 0}},
      {"7", false, Key{'7', 0}},
      {",", false, Key{',', 0}},
      {"{", false, Key{'{', 0}},
      // Umlauts and ß as German keyboards type them, in CP437.
      {"ä", false, Key{0x84, 0}},
      {"Ö", true, Key{0x99, 0}},
      {"ß", false, Key{0xE1, 0}},
      {"§", true, Key{0x15, 0}},
      // No CP437 code, or no key of its own.
      {"€", false, std::nullopt},
      {"Shift", true, std::nullopt},
      {"Dead", false, std::nullopt},
      {"Unidentified", false, std::nullopt},
      {"", false, std::nullopt},
      {"ab", false, std::nullopt},
      {"\x7f", false, std::nullopt},
      {"\xc3", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The optional values are compared whole, so a key where none is expected fails too.
    EXPECT_EQ(KeyFromBrowser(c.key, c.shift), c.expected) << "key \"" << c.key << "\" shift " << c.shift;
  }
}

}  // namespace
}  // namespace kelvorati
