// Makes the 8 × 16 text-mode font the headless front end draws its PNG pictures of the text
// screen with: printable ASCII and the German letters rasterised from the Hershey "Roman simplex"
// strokes (hershey-fonts-data), the block, shade and box-drawing characters of CP437 drawn from
// their geometry. Writes a C++ array of 256 × 16 row bytes, leftmost pixel in bit 7.
//
// Usage: make_bitmap_font ROMAN_SIMPLEX.jhf GREEK_SIMPLEX.jhf OUTPUT.inc
// A missing glyph file leaves the letters out (they show as small boxes); the picture stays usable.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "hershey_glyphs.h"

namespace {

using Cell = std::array<uint8_t, 16>;

using hershey::Glyph;
using hershey::Point;
using hershey::ReadJhf;

void Set(Cell& cell, int x, int y) {
  if (x >= 0 && x < 8 && y >= 0 && y < 16) cell[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
}

// Hershey units to cell pixels: capitals from row 2 to the baseline under row 12, narrowed to fit
// seven columns.
constexpr double kUnitX = 0.36;
constexpr double kUnitY = 10.0 / 21.0;
double CellX(double x) {
  return 3.5 + x * kUnitX;
}
double CellY(double y) {
  return 12.0 + (y - 9) * kUnitY;
}

void Stroke(Cell& cell, Point a, Point b) {
  const double x0 = CellX(a.x), y0 = CellY(a.y), x1 = CellX(b.x), y1 = CellY(b.y);
  const int steps =
      std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Set(cell, static_cast<int>(std::floor(x0 + t * (x1 - x0))),
        static_cast<int>(std::floor(y0 + t * (y1 - y0))));
  }
}

void Rasterise(Cell& cell, const Glyph& g, double dx = 0, double dy = 0, double cut_below = 1e9) {
  for (const auto& s : g.strokes) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      Point a{s[i].x + dx, s[i].y + dy}, b{s[i + 1].x + dx, s[i + 1].y + dy};
      if (a.y > cut_below && b.y > cut_below) continue;
      if (a.y > cut_below) a = {b.x + (a.x - b.x) * (cut_below - b.y) / (a.y - b.y), cut_below};
      if (b.y > cut_below) b = {a.x + (b.x - a.x) * (cut_below - a.y) / (b.y - a.y), cut_below};
      Stroke(cell, a, b);
    }
    if (s.size() == 1) Stroke(cell, {s[0].x + dx, s[0].y + dy}, {s[0].x + dx, s[0].y + dy});
  }
}

Cell Box() {
  Cell c{};
  for (int y = 4; y <= 11; ++y) c[static_cast<size_t>(y)] = (y == 4 || y == 11) ? 0x7E : 0x42;
  return c;
}

// Box-drawing arms: up, down, left, right; 0 none, 1 single, 2 double.
struct Arms {
  uint8_t code;
  int up, down, left, right;
};
constexpr Arms kBoxChars[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
    {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
    {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
    {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// Single lines run through column 3 and row 7; double lines through columns 2 and 5, rows 6 and 9.
Cell BoxChar(const Arms& a) {
  Cell c{};
  const auto vertical = [&](int x, int from, int to) {
    for (int y = from; y <= to; ++y) Set(c, x, y);
  };
  const auto horizontal = [&](int y, int from, int to) {
    for (int x = from; x <= to; ++x) Set(c, x, y);
  };
  const bool double_v = a.up == 2 || a.down == 2;
  const bool double_h = a.left == 2 || a.right == 2;
  const std::vector<int> vx = double_v ? std::vector<int>{2, 5} : std::vector<int>{3};
  const std::vector<int> hy = double_h ? std::vector<int>{6, 9} : std::vector<int>{7};
  const int top = hy.front(), bottom = hy.back();
  const int left = vx.front(), right = vx.back();
  for (int x : vx) {
    if (a.up) vertical(x, 0, bottom);
    if (a.down) vertical(x, top, 15);
  }
  for (int y : hy) {
    if (a.left) horizontal(y, 0, right);
    if (a.right) horizontal(y, left, 7);
  }
  return c;
}

Cell Shade(int density) {
  Cell c{};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = density == 1   ? ((x + 2 * (y % 2)) % 4 == 0)
                      : density == 2 ? ((x + y) % 2 == 0)
                                     : !((x + 2 * (y % 2)) % 4 == 0);
      if (on) Set(c, x, y);
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_bitmap_font ROMAN_SIMPLEX.jhf GREEK_SIMPLEX.jhf OUTPUT.inc\n";
    return 2;
  }
  const std::vector<Glyph> roman = ReadJhf(argv[1]);
  const std::vector<Glyph> greek = ReadJhf(argv[2]);
  std::array<Cell, 256> font{};
  const bool letters = roman.size() >= 95;
  for (int code = 33; code <= 126; ++code) {
    if (letters)
      Rasterise(font[static_cast<size_t>(code)], roman[static_cast<size_t>(code - 32)]);
    else
      font[static_cast<size_t>(code)] = Box();
  }
  if (letters) {
    const auto& g = [&](char c) -> const Glyph& { return roman[static_cast<size_t>(c - 32)]; };
    struct Umlaut {
      uint8_t code;
      char base;
      bool capital;
    };
    for (const Umlaut u : {Umlaut{0x8E, 'A', true}, Umlaut{0x99, 'O', true}, Umlaut{0x9A, 'U', true},
                           Umlaut{0x84, 'a', false}, Umlaut{0x94, 'o', false}, Umlaut{0x81, 'u', false}}) {
      Cell& c = font[u.code];
      // Capitals are squeezed down a little to leave a row for the dots.
      if (u.capital) {
        Glyph squeezed = g(u.base);
        for (auto& s : squeezed.strokes)
          for (auto& p : s) p.y = 9 - (9 - p.y) * 0.8;
        Rasterise(c, squeezed);
        Set(c, 2, 2);
        Set(c, 5, 2);
      } else {
        Rasterise(c, g(u.base));
        Set(c, 2, 3);
        Set(c, 5, 3);
      }
    }
    if (greek.size() >= 95) Rasterise(font[0xE1], greek[static_cast<size_t>('b' - 32)], 0, 0, 9);
  }
  for (const Arms& a : kBoxChars) font[a.code] = BoxChar(a);
  font[0xB0] = Shade(1);
  font[0xB1] = Shade(2);
  font[0xB2] = Shade(3);
  for (int y = 0; y < 16; ++y) {
    font[0xDB][static_cast<size_t>(y)] = 0xFF;
    font[0xDC][static_cast<size_t>(y)] = y >= 8 ? 0xFF : 0;
    font[0xDD][static_cast<size_t>(y)] = 0xF0;
    font[0xDE][static_cast<size_t>(y)] = 0x0F;
    font[0xDF][static_cast<size_t>(y)] = y < 8 ? 0xFF : 0;
  }
  // The diamond of the menu's logo, and the small square.
  for (int y = 0; y < 7; ++y) {
    const int half = 3 - std::abs(y - 3);
    for (int x = 3 - half; x <= 4 + half; ++x) Set(font[4], x, 4 + y);
  }
  for (int y = 5; y <= 10; ++y) font[0xFE][static_cast<size_t>(y)] = 0x7E;

  std::ofstream out(argv[3]);
  out << "// Generated by tools/make_bitmap_font.cpp; do not edit.\n";
  out << "constexpr uint8_t kCp437Font8x16[256][16] = {\n";
  for (const Cell& c : font) {
    out << "    {";
    for (size_t i = 0; i < c.size(); ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", c[i]);
      out << hex << (i + 1 < c.size() ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n";
  return out ? 0 : 1;
}
