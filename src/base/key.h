#pragma once

#include <cstdint>

namespace kelvorati {

// One key press as the PC keyboard delivers it: an ordinary key is its character code (CP437);
// an extended key is the zero byte followed by its scan code.
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;

  constexpr bool IsExtended() const { return code == 0; }
  // The byte a two-byte key ends with; for ordinary keys the character itself.
  constexpr uint8_t LastByte() const { return IsExtended() ? scan : code; }
  constexpr bool Is(char c) const { return !IsExtended() && code == static_cast<uint8_t>(c); }
  // Letters act in upper and lower case.
  constexpr bool IsLetter(char upper) const { return Is(upper) || Is(static_cast<char>(upper - 'A' + 'a')); }
  friend bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr Key Backspace{8, 0};
inline constexpr Key Tab{9, 0};
inline constexpr Key Enter{13, 0};
inline constexpr Key Esc{27, 0};
inline constexpr Key Home{0, 71};
inline constexpr Key Up{0, 72};
inline constexpr Key PgUp{0, 73};
inline constexpr Key Left{0, 75};
inline constexpr Key Right{0, 77};
inline constexpr Key End{0, 79};
inline constexpr Key Down{0, 80};
inline constexpr Key PgDn{0, 81};
inline constexpr Key Ins{0, 82};
inline constexpr Key Del{0, 83};
inline constexpr Key F(int n) { return Key{0, static_cast<uint8_t>(58 + n)}; }  // F1 = scan 59 … F10 = 68
}  // namespace keys

}  // namespace kelvorati
