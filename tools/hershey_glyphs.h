// Reading the Hershey glyph files (.jhf) of Debian's hershey-fonts-data, shared by the font tools.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace hershey {

// Hershey coordinates: x to the right of the glyph's centre, y downward.
struct Point {
  double x, y;
};
using Stroke = std::vector<Point>;

struct Glyph {
  int left = 0, right = 0;
  std::vector<Stroke> strokes;
};

// The glyphs of a file in their order; empty when the file cannot be read. A record is 5
// characters of number, 3 of vertex count, then the coordinate pairs (" R" lifts the pen); long
// records may run on over several lines.
inline std::vector<Glyph> ReadJhf(const std::string& path) {
  std::vector<Glyph> glyphs;
  std::ifstream in(path);
  std::string line, record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record += line;
    if (record.size() < 8) continue;
    const int count = std::stoi(record.substr(5, 3));
    if (record.size() < 8 + 2 * static_cast<size_t>(count)) continue;
    Glyph glyph;
    glyph.left = record[8] - 'R';
    glyph.right = record[9] - 'R';
    Stroke current;
    for (int i = 1; i < count; ++i) {
      const char cx = record[8 + 2 * i], cy = record[9 + 2 * i];
      if (cx == ' ' && cy == 'R') {
        if (!current.empty()) glyph.strokes.push_back(current);
        current.clear();
        continue;
      }
      current.push_back({static_cast<double>(cx - 'R'), static_cast<double>(cy - 'R')});
    }
    if (!current.empty()) glyph.strokes.push_back(current);
    glyphs.push_back(std::move(glyph));
    record.clear();
  }
  return glyphs;
}

}  // namespace hershey
