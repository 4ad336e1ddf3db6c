#pragma once

#include <cstdint>

namespace kelvorati {

// The 16 colours of the PC text display, by the numbers the display hardware uses for them.
enum class Colour : uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

enum class Blink : uint8_t { Off, On };

// The attribute byte of a display cell: 16 × background + foreground, bit 7 for blinking.
constexpr uint8_t Attribute(Colour foreground, Colour background, Blink blink = Blink::Off) {
  return static_cast<uint8_t>((blink == Blink::On ? 0x80 : 0) | (static_cast<uint8_t>(background) << 4) |
                              static_cast<uint8_t>(foreground));
}

// A display cell: the CP437 character in the low byte, its attribute in the high byte.
constexpr uint16_t MakeCell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(attribute << 8 | character);
}
// What a cleared cell holds: a blank in white on black.
inline constexpr uint16_t kBlankCell = MakeCell(' ', Attribute(Colour::White, Colour::Black));

// The palette number of a colour, for the graphics calls that take colours as numbers.
constexpr int ColourNumber(Colour colour) {
  return static_cast<int>(colour);
}

constexpr Colour ForegroundOf(uint8_t attribute) { return static_cast<Colour>(attribute & 0x0F); }
constexpr Colour BackgroundOf(uint8_t attribute) {
  return static_cast<Colour>((attribute >> 4) & 0x07);
}
constexpr bool Blinks(uint8_t attribute) { return (attribute & 0x80) != 0; }

}  // namespace kelvorati
