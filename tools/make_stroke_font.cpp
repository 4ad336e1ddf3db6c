// Builds the chart font TRIP.CHR from the Hershey "Roman triplex" glyphs (hershey-fonts-data,
// .jhf files), in the stroke format the program's font engine reads:
//   0        "PK", a prologue text ended by byte 26, then 26 128 0, the 4-character name and three
//            16-bit values; padded to 128 bytes
//   128      header: byte 1 character count, byte 4 first code, bytes 5–6 stroke area offset,
//            byte 8 cap height, byte 10 baseline (byte b taken as b − 256)
//   128+16   one 16-bit offset per code into the stroke area, then one width byte per code,
//            then the strokes: two bytes each, bit 7 of both the opcode (3 draw, 2 move, 0 end),
//            the low 7 bits a signed coordinate, x first, y upward from the baseline.
// Besides printable ASCII the font has the CP437 letters the charts' texts use: Ä Ö Ü ä ö ü,
// composed from the letter and the dot of "i", and ß, the Greek small beta of the same family cut
// at the baseline.
//
// Usage: make_stroke_font ROMAN_TRIPLEX.jhf GREEK.jhf OUTPUT
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hershey_glyphs.h"

namespace {

// Hershey coordinates: x to the right of the glyph's centre, y downward; capitals reach from
// y = −12 to the baseline at y = 9, descenders to y = 16.
constexpr int kHersheyBaseline = 9;
constexpr int kHersheyCapTop = -12;
constexpr int kHersheyDescender = 16;
// The glyphs are drawn narrower and taller than Hershey's, for the narrow letters the chart labels
// need; the engine's sizes then give a full height of 10 × n pixels at 1.3 times this width.
constexpr double kScaleX = 0.85;
constexpr double kScaleY = 1.5;

using hershey::Glyph;
using hershey::Point;
using hershey::Stroke;

std::vector<Glyph> ReadJhf(const std::string& path) {
  std::vector<Glyph> glyphs = hershey::ReadJhf(path);
  if (glyphs.empty()) throw std::runtime_error("cannot read " + path);
  // A few glyphs (the "J" of the triplex set) give a right edge left of their own strokes.
  for (Glyph& glyph : glyphs) {
    for (const Stroke& s : glyph.strokes)
      for (const Point& p : s) glyph.right = std::max(glyph.right, static_cast<int>(p.x) + 2);
  }
  return glyphs;
}

Glyph Shifted(const Glyph& g, double dx, double dy) {
  Glyph out = g;
  for (auto& s : out.strokes)
    for (auto& p : s) p = {p.x + dx, p.y + dy};
  return out;
}

// The letter with two dots above it: the dot of "i" twice, 4 units either side of the centre,
// raised for capitals to sit above the cap height as it sits above the x-height for small letters.
Glyph WithDiaeresis(const Glyph& letter, const Glyph& dot, bool capital) {
  Glyph out = letter;
  const double centre = (letter.left + letter.right) / 2.0;
  const double raise = capital ? -5 : 0;
  for (double side : {-4.5, 4.5}) {
    for (const Stroke& s : Shifted(dot, centre + side, raise).strokes) out.strokes.push_back(s);
  }
  return out;
}

// The dot of the i: the strokes of "i" that lie wholly above its x-height.
Glyph DotOfI(const Glyph& i) {
  Glyph dot;
  for (const Stroke& s : i.strokes) {
    bool above = std::all_of(s.begin(), s.end(), [](const Point& p) { return p.y < -6; });
    if (above) dot.strokes.push_back(s);
  }
  // Centred on x = 0, so it can be placed anywhere.
  double min_x = 1e9, max_x = -1e9;
  for (const auto& s : dot.strokes)
    for (const auto& p : s) min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
  return Shifted(dot, -(min_x + max_x) / 2, 0);
}

// Everything below the baseline cut away: beta without its descender is the sharp s.
Glyph CutAtBaseline(const Glyph& g) {
  Glyph out;
  out.left = g.left;
  out.right = g.right;
  for (const Stroke& s : g.strokes) {
    Stroke current;
    for (size_t i = 0; i < s.size(); ++i) {
      const Point p = s[i];
      const bool inside = p.y <= kHersheyBaseline;
      if (i > 0) {
        const Point q = s[i - 1];
        const bool was_inside = q.y <= kHersheyBaseline;
        if (inside != was_inside) {
          const double t = (kHersheyBaseline - q.y) / (p.y - q.y);
          current.push_back({q.x + t * (p.x - q.x), static_cast<double>(kHersheyBaseline)});
          if (!inside) {
            if (current.size() > 1) out.strokes.push_back(current);
            current.clear();
          }
        }
      }
      if (inside) current.push_back(p);
    }
    if (current.size() > 1) out.strokes.push_back(current);
  }
  return out;
}

int FontX(double x, const Glyph& g) {
  return static_cast<int>(std::lround((x - g.left) * kScaleX));
}
int FontY(double y) {
  return static_cast<int>(std::lround((kHersheyBaseline - y) * kScaleY));
}

void AppendPoint(std::vector<uint8_t>& out, int opcode, int x, int y) {
  if (x < -64 || x > 63 || y < -64 || y > 63) throw std::runtime_error("glyph point out of range");
  out.push_back(static_cast<uint8_t>(((opcode >> 1) & 1) << 7 | (x & 0x7F)));
  out.push_back(static_cast<uint8_t>((opcode & 1) << 7 | (y & 0x7F)));
}

std::vector<uint8_t> EncodeStrokes(const Glyph& g) {
  std::vector<uint8_t> out;
  for (const Stroke& s : g.strokes) {
    if (s.empty()) continue;
    AppendPoint(out, 2, FontX(s[0].x, g), FontY(s[0].y));
    for (size_t i = 1; i < s.size(); ++i) AppendPoint(out, 3, FontX(s[i].x, g), FontY(s[i].y));
    if (s.size() == 1) AppendPoint(out, 3, FontX(s[0].x, g), FontY(s[0].y));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

void Put16(std::vector<uint8_t>& out, size_t at, unsigned value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_stroke_font ROMAN_TRIPLEX.jhf GREEK.jhf OUTPUT\n";
    return 2;
  }
  try {
    const std::vector<Glyph> roman = ReadJhf(argv[1]);
    const std::vector<Glyph> greek = ReadJhf(argv[2]);
    if (roman.size() < 95 || greek.size() < 95) throw std::runtime_error("a glyph file is incomplete");
    const auto ascii = [&](char c) -> const Glyph& { return roman[static_cast<size_t>(c - 32)]; };

    std::map<int, Glyph> glyphs;
    for (int code = 32; code <= 126; ++code) glyphs[code] = roman[static_cast<size_t>(code - 32)];
    const Glyph dot = DotOfI(ascii('i'));
    glyphs[0x8E] = WithDiaeresis(ascii('A'), dot, true);                 // Ä
    glyphs[0x99] = WithDiaeresis(ascii('O'), dot, true);                 // Ö
    glyphs[0x9A] = WithDiaeresis(ascii('U'), dot, true);                 // Ü
    glyphs[0x84] = WithDiaeresis(ascii('a'), dot, false);                // ä
    glyphs[0x94] = WithDiaeresis(ascii('o'), dot, false);                // ö
    glyphs[0x81] = WithDiaeresis(ascii('u'), dot, false);                // ü
    glyphs[0xE1] = CutAtBaseline(greek[static_cast<size_t>('b' - 32)]);  // ß
    // The triplex set has an up arrow where ASCII has the caret: its head alone is the caret.
    Glyph& caret = glyphs['^'];
    std::erase_if(caret.strokes, [](const Stroke& s) {
      return std::any_of(s.begin(), s.end(), [](const Point& p) { return p.y > 0; });
    });

    const int first = glyphs.begin()->first;
    const int last = glyphs.rbegin()->first;
    const int count = last - first + 1;
    if (count > 255) throw std::runtime_error("too many characters");

    // The space comes first in the stroke area: codes without a glyph point at offset 0 and so
    // draw nothing.
    std::vector<uint8_t> strokes = EncodeStrokes(glyphs.at(32));
    std::vector<unsigned> offsets(static_cast<size_t>(count), 0);
    std::vector<uint8_t> widths(static_cast<size_t>(count), 0);
    for (const auto& [code, glyph] : glyphs) {
      const size_t index = static_cast<size_t>(code - first);
      widths[index] = static_cast<uint8_t>(std::lround((glyph.right - glyph.left) * kScaleX));
      if (code == 32) continue;
      offsets[index] = static_cast<unsigned>(strokes.size());
      const std::vector<uint8_t> encoded = EncodeStrokes(glyph);
      strokes.insert(strokes.end(), encoded.begin(), encoded.end());
    }

    const size_t stroke_base = 16 + 3 * static_cast<size_t>(count);
    std::vector<uint8_t> data(stroke_base, 0);
    data[1] = static_cast<uint8_t>(count);
    data[4] = static_cast<uint8_t>(first);
    Put16(data, 5, static_cast<unsigned>(stroke_base));
    data[8] = static_cast<uint8_t>(FontY(kHersheyCapTop));
    data[10] = static_cast<uint8_t>(256 + FontY(kHersheyDescender));
    for (size_t i = 0; i < offsets.size(); ++i) Put16(data, 16 + 2 * i, offsets[i]);
    std::copy(widths.begin(), widths.end(), data.begin() + 16 + 2 * static_cast<long>(count));
    data.insert(data.end(), strokes.begin(), strokes.end());
    if (data.size() > 20480) throw std::runtime_error("font data larger than the engine reads");

    std::vector<uint8_t> file(128, 0);
    const std::string prologue =
        "PK KELVORATI chart font TRIP: Hershey Roman triplex strokes. See TRIP-LICENCE.txt.\r\n";
    std::copy(prologue.begin(), prologue.end(), file.begin());
    size_t at = prologue.size();
    file[at++] = 26;
    file[at++] = 128;
    file[at++] = 0;
    for (char c : std::string("TRIP")) file[at++] = static_cast<uint8_t>(c);
    Put16(file, at, static_cast<unsigned>(data.size()));
    Put16(file, at + 2, 1);
    Put16(file, at + 4, 0);
    file.insert(file.end(), data.begin(), data.end());

    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_stroke_font: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
