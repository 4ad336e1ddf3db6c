#include "frontends/terminal/block_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "base/cp437.h"
#include "display/graphics_frame.h"
#include "frontends/terminal/block_fills.h"
#include "frontends/terminal/plain_run.h"

namespace kelvorati {
namespace {

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;

// What one drawn pixel adds to its piece's count, before it is weighed by its colour.
constexpr uint32_t kDrawnPixel = 64;

// How many pixels of each colour every piece of a width × height grid over the frame holds, and
// how much one pixel of each colour weighs. Piece (px, py) holds the frame's columns from
// px · kW / width up to (px + 1) · kW / width, and the rows likewise. A pixel that stands for a
// fill's pattern weighs as much as one of the commonest colour shown: the fill is an area like
// the ground around it, which the lines along its outline outweigh.
struct Tally {
  int width = 0;
  int height = 0;
  std::vector<std::array<uint32_t, 16>> counts;  // width × height
  std::vector<uint16_t> held;                    // the colours each piece holds, one bit each
  std::array<double, 16> weight{};

  Tally(const uint8_t* pixels, int w, int h)
      : width(w), height(h), counts(static_cast<size_t>(w) * h), held(static_cast<size_t>(w) * h) {
    std::vector<int> piece_end(static_cast<size_t>(width));  // the first column after each piece
    for (int p = 0; p < width; ++p) piece_end[static_cast<size_t>(p)] = ((p + 1) * kW + width - 1) / width;
    std::array<int, kW> piece_of{};
    for (int x = 0; x < kW; ++x) piece_of[static_cast<size_t>(x)] = x * width / kW;
    const int* ends = piece_end.data();
    std::array<uint32_t, 32> raw_total{};
    for (size_t at = 0; at < static_cast<size_t>(kW) * kH; ++at) ++raw_total[pixels[at] & 31];
    std::array<uint32_t, 16> total{};  // drawn
    std::array<uint32_t, 16> shown{};  // drawn or standing for a fill
    for (size_t c = 0; c < 16; ++c) {
      total[c] = raw_total[c];
      shown[c] = raw_total[c] + raw_total[c + kStandsForFill];
    }
    const uint32_t commonest = *std::max_element(shown.begin(), shown.end());
    const double area_weight = 1 / std::sqrt(static_cast<double>(commonest));
    for (size_t c = 0; c < 16; ++c)
      weight[c] = total[c] > 0 ? 1 / std::sqrt(static_cast<double>(total[c])) : 0;
    std::array<uint32_t, 32> unit{};
    for (size_t c = 0; c < 16; ++c) {
      if (weight[c] == 0) weight[c] = area_weight;
      unit[c] = kDrawnPixel;
      unit[c + kStandsForFill] =
          std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(kDrawnPixel * area_weight / weight[c])));
    }
    for (int y = 0; y < kH;) {
      const int piece_row = y * height / kH;
      std::array<uint32_t, 16>* row = &counts[static_cast<size_t>(piece_row) * width];
      const uint8_t* line = pixels + static_cast<size_t>(y) * kW;
      // Rows equal to this one in the same pieces are counted with it.
      int same = 1;
      while (y + same < kH && (y + same) * height / kH == piece_row &&
             std::memcmp(line, line + static_cast<size_t>(same) * kW, kW) == 0) {
        ++same;
      }
      y += same;
      uint16_t* row_held = &held[static_cast<size_t>(piece_row) * width];
      // Runs of one colour, found eight pixels at a time where the row is plain, are counted
      // piece by piece.
      for (int x = 0; x < kW;) {
        const uint8_t raw = line[x];
        const uint8_t c = raw & 15;
        const uint64_t eight = 0x0101010101010101ull * raw;
        int end = x + 1;
        for (; end + 8 <= kW; end += 8) {
          uint64_t word;
          std::memcpy(&word, line + end, 8);
          if (const uint64_t differ = word ^ eight; differ != 0) {
            end += __builtin_ctzll(differ) / 8;
            break;
          }
        }
        while (end < kW && line[end] == raw) ++end;
        for (int p = piece_of[static_cast<size_t>(x)]; x < end; ++p) {
          const int to = end < ends[p] ? end : ends[p];
          row[p][c] += static_cast<uint32_t>((to - x) * same) * unit[raw & 31];
          row_held[p] = static_cast<uint16_t>(row_held[p] | 1u << c);
          x = to;
        }
      }
    }
  }
  double Score(int px, int py, int c) const {
    return counts[static_cast<size_t>(py) * width + px][static_cast<size_t>(c)] *
           weight[static_cast<size_t>(c)];
  }
  // The colour that weighs most in a piece; ties go to the lower colour number.
  uint8_t Heaviest(int px, int py) const {
    int best = 0;
    double best_score = 0;
    for (int c = 0; c < 16; ++c) {
      const double score = Score(px, py, c);
      if (score > best_score) best = c, best_score = score;
    }
    return static_cast<uint8_t>(best);
  }
};

int Distance(uint8_t a, uint8_t b) {
  const auto sq = [](int d) { return d * d; };
  return sq(kVgaPalette[a].r - kVgaPalette[b].r) + sq(kVgaPalette[a].g - kVgaPalette[b].g) +
         sq(kVgaPalette[a].b - kVgaPalette[b].b);
}

// One cell from its four pieces (top left, top right, bottom left, bottom right).
BlockCell CellFromPieces(const Tally& tally, int col, int row) {
  const int px[4] = {2 * col, 2 * col + 1, 2 * col, 2 * col + 1};
  const int py[4] = {2 * row, 2 * row, 2 * row + 1, 2 * row + 1};
  const auto& top_left = tally.counts[static_cast<size_t>(py[0]) * tally.width + px[0]];
  const auto& top_right = tally.counts[static_cast<size_t>(py[1]) * tally.width + px[1]];
  const auto& bottom_left = tally.counts[static_cast<size_t>(py[2]) * tally.width + px[2]];
  const auto& bottom_right = tally.counts[static_cast<size_t>(py[3]) * tally.width + px[3]];
  // The two heaviest of the colours the cell holds.
  const auto held_at = [&](int q) { return tally.held[static_cast<size_t>(py[q]) * tally.width + px[q]]; };
  const unsigned held = held_at(0) | held_at(1) | held_at(2) | held_at(3);
  std::array<double, 16> score;
  for (unsigned rest = held; rest != 0; rest &= rest - 1) {
    const size_t c = static_cast<size_t>(__builtin_ctz(rest));
    score[c] = (top_left[c] + top_right[c] + bottom_left[c] + bottom_right[c]) * tally.weight[c];
  }
  int first = held ? __builtin_ctz(held) : 0, second = -1;
  for (unsigned rest = held & (held - 1); rest != 0; rest &= rest - 1) {
    const int c = __builtin_ctz(rest);
    if (score[static_cast<size_t>(c)] > score[static_cast<size_t>(first)]) {
      second = first;
      first = c;
    } else if (second < 0 || score[static_cast<size_t>(c)] > score[static_cast<size_t>(second)]) {
      second = c;
    }
  }
  if (second < 0) return BlockCell{U' ', static_cast<uint8_t>(first), static_cast<uint8_t>(first)};
  unsigned pieces = 0;
  for (int q = 0; q < 4; ++q) {
    const double a = tally.Score(px[q], py[q], first);
    const double b = tally.Score(px[q], py[q], second);
    bool takes_first = a >= b;
    if (a == 0 && b == 0) {
      const uint8_t own = tally.Heaviest(px[q], py[q]);
      takes_first = Distance(own, static_cast<uint8_t>(first)) <= Distance(own, static_cast<uint8_t>(second));
    }
    if (takes_first) pieces |= 1u << q;
  }
  if (pieces == 0) return BlockCell{U' ', static_cast<uint8_t>(second), static_cast<uint8_t>(second)};
  if (pieces == 15) return BlockCell{U' ', static_cast<uint8_t>(first), static_cast<uint8_t>(first)};
  return BlockCell{QuadrantGlyph(pieces), static_cast<uint8_t>(first), static_cast<uint8_t>(second)};
}

struct PlacedText {
  const FrameText* text;
  int row;
  int start;
  uint8_t ground;  // the colour around it
};

bool IsShadowOf(const FrameText& earlier, const FrameText& later) {
  const int near = std::max(earlier.height, 8);
  return earlier.text == later.text && std::abs(earlier.base_line - later.base_line) <= near &&
         std::abs(earlier.left - later.left) <= near;
}

// Where the frame's pixels fall among the picture's cells.
struct CellMapping {
  const BlockPicture& picture;
  int Col(int x) const {
    return picture.left + static_cast<int>(std::floor(static_cast<double>(x) * picture.width / kW));
  }
  int Row(double y) const { return picture.top + static_cast<int>(std::floor(y * picture.height / kH)); }
};

// The cells a text's strokes cover, within the picture.
struct CellBox {
  int row_from, row_to, col_from, col_to;
};

CellBox TextBox(const FrameText& text, const CellMapping& cells) {
  const BlockPicture& picture = cells.picture;
  return CellBox{std::max(picture.top, cells.Row(text.base_line - text.height)),
                 std::min(picture.top + picture.height - 1, cells.Row(text.base_line + text.height / 4.0)),
                 std::max(picture.left, cells.Col(text.left)),
                 std::min(picture.left + picture.width - 1, cells.Col(text.right))};
}

// The colour the text's strokes stand on: the commonest colour in its box other than its own.
uint8_t GroundAround(const BlockPicture& picture, const CellBox& box, uint8_t colour) {
  std::array<int, 16> around{};
  for (int r = box.row_from; r <= box.row_to; ++r) {
    for (int c = box.col_from; c <= box.col_to; ++c) {
      const BlockCell& cell = picture.At(c, r);
      if (cell.background != colour) ++around[cell.background];
      if (cell.foreground != colour && cell.foreground != cell.background) ++around[cell.foreground];
    }
  }
  return static_cast<uint8_t>(std::max_element(around.begin(), around.end()) - around.begin());
}

// The strokes of the text go, and those of its shadows (their colours in `shadows`) where they meet
// the text's: the rest of a shadow may not be told from the picture's own pieces of its colour
// (black outside the panel). Only where the strokes stand on the colour around the text: lines of
// other colours that cross the box stay as they are.
void ClearStrokes(BlockPicture& picture, const CellBox& box, uint8_t colour, unsigned shadows, uint8_t ground) {
  for (int r = box.row_from; r <= box.row_to; ++r) {
    for (int c = box.col_from; c <= box.col_to; ++c) {
      BlockCell& cell = picture.At(c, r);
      if (cell.foreground != colour && cell.background != colour) continue;
      if (IsShadeGlyph(cell.glyph)) continue;  // an area beside the text, not its strokes
      const uint8_t other = cell.foreground == colour ? cell.background : cell.foreground;
      const bool plain = other == colour || (shadows >> other & 1);
      cell = plain ? BlockCell{U' ', ground, ground} : BlockCell{U' ', other, other};
    }
  }
}

// Where the text's characters go: its row, and its first column by its justification.
PlacedText Place(const FrameText& text, const CellMapping& cells, uint8_t ground) {
  const int length = static_cast<int>(text.text.size());
  const int row = std::clamp(cells.Row(text.base_line - text.height / 2.0), 0, cells.picture.rows - 1);
  int start = cells.Col(text.left);
  if (text.justify == 1)
    start = static_cast<int>(std::lround(cells.Col((text.left + text.right) / 2) + 0.5 - length / 2.0));
  if (text.justify == 2) start = cells.Col(text.right) + 1 - length;
  return PlacedText{&text, row, start, ground};
}

// Texts of one row, from left to right, one blank apart; a row that runs past the right edge is
// moved back in from there, as far as the left edge allows.
void SpaceOutRows(std::vector<PlacedText>& placed, int cols) {
  std::map<int, std::vector<PlacedText*>> by_row;
  for (PlacedText& p : placed) by_row[p.row].push_back(&p);
  for (auto& [row, line] : by_row) {
    std::stable_sort(line.begin(), line.end(),
                     [](const PlacedText* a, const PlacedText* b) { return a->start < b->start; });
    int end = -2;
    for (PlacedText* p : line) {
      p->start = std::max({p->start, end + 2, 0});
      end = p->start + static_cast<int>(p->text->text.size()) - 1;
    }
    int limit = cols - 1;
    for (auto it = line.rbegin(); it != line.rend() && end > cols - 1; ++it) {
      const int length = static_cast<int>((*it)->text->text.size());
      (*it)->start = std::max(0, std::min((*it)->start, limit - length + 1));
      limit = (*it)->start - 2;
    }
  }
}

// On the cell's colour where it is plain, else on the colour around the text, like a label laid
// over the lines that run beneath it.
void WriteCharacters(BlockPicture& picture, const PlacedText& p) {
  for (size_t k = 0; k < p.text->text.size(); ++k) {
    const int col = p.start + static_cast<int>(k);
    if (col < 0 || col >= picture.cols) continue;
    BlockCell& cell = picture.At(col, p.row);
    const bool plain = cell.glyph == U' ' && cell.background != p.text->colour;
    cell = BlockCell{cp437::ToUnicode(static_cast<uint8_t>(p.text->text[k])), p.text->colour,
                     plain ? cell.background : p.ground};
  }
}

void WriteTexts(const GraphicsFrame& frame, BlockPicture& picture) {
  const auto& texts = frame.Texts();
  const CellMapping cells{picture};
  std::vector<PlacedText> placed;
  for (size_t i = 0; i < texts.size(); ++i) {
    const FrameText& text = texts[i];
    if (text.text.empty()) continue;
    // The strokes' pieces go, so that only the characters show where the text stands; a shadow's
    // as well, though it is not written: its strokes go with the text's.
    bool shadow = false;
    for (size_t j = i + 1; j < texts.size() && !shadow; ++j) shadow = IsShadowOf(text, texts[j]);
    if (shadow) continue;
    const CellBox box = TextBox(text, cells);
    const uint8_t ground = GroundAround(picture, box, text.colour);
    unsigned shadows = 0;
    for (size_t j = 0; j < i; ++j)
      if (IsShadowOf(texts[j], text)) shadows |= 1u << texts[j].colour;
    ClearStrokes(picture, box, text.colour, shadows, ground);
    placed.push_back(Place(text, cells, ground));
  }
  SpaceOutRows(placed, picture.cols);
  for (const PlacedText& p : placed) WriteCharacters(picture, p);
}

// How much one pixel of each colour weighs when new pixels are decided: the rarer the colour, the
// more, so that thin lines of their own colour survive. The pixels are counted run by run; a row
// like the one before it counts as that row.
std::array<double, 16> ColourWeights(const uint8_t* pixels) {
  std::array<uint32_t, 16> total{};
  std::array<uint32_t, 16> row_total{};
  for (int y = 0; y < kH; ++y) {
    const uint8_t* line = pixels + static_cast<size_t>(y) * kW;
    if (y == 0 || std::memcmp(line, line - kW, kW) != 0) {
      row_total = {};
      for (int x = 0; x < kW;) {
        const int end = PlainRunEnd(line, x, kW);
        row_total[line[x] & 15] += static_cast<uint32_t>(end - x);
        x = end;
      }
    }
    for (size_t c = 0; c < 16; ++c) total[c] += row_total[c];
  }
  std::array<double, 16> weight{};
  for (size_t c = 0; c < 16; ++c) weight[c] = total[c] > 0 ? 1 / std::sqrt(static_cast<double>(total[c])) : 0;
  return weight;
}

// The first of `size` pixels that new pixel `piece` of `pieces` takes.
int PieceStart(int piece, int pieces, int size) { return (piece * size + pieces - 1) / pieces; }

// Which columns of the frame each new pixel takes.
struct NewColumns {
  std::vector<int> x_start;                // the first column of each new pixel, and the end
  std::array<int, kW + 1> whole_before{};  // for every column, the new pixels wholly left of it
  std::vector<int> wide;                   // the new pixels of two columns, left to right
};

NewColumns NewColumnsOf(int width) {
  NewColumns columns;
  columns.x_start.resize(static_cast<size_t>(width) + 1);
  for (int x = 0; x <= width; ++x) columns.x_start[static_cast<size_t>(x)] = PieceStart(x, width, kW);
  for (int x = 0, column = 0; column <= kW; ++column) {
    while (x < width && columns.x_start[static_cast<size_t>(x) + 1] <= column) ++x;
    columns.whole_before[static_cast<size_t>(column)] = x;
  }
  for (int x = 0; x < width; ++x)
    if (columns.x_start[static_cast<size_t>(x) + 1] - columns.x_start[static_cast<size_t>(x)] == 2)
      columns.wide.push_back(x);
  return columns;
}

// A new pixel of one row and one column is that pixel of the frame: the stretches between the pixels
// of two columns are copied, and those are decided between their two pixels. `out` has room for
// eight pixels past the row's end.
void MakeRowFromOneRow(uint8_t* out, const uint8_t* upper, const NewColumns& columns,
                       const std::array<double, 16>& weight, int width) {
  const std::vector<int>& x_start = columns.x_start;
  int x = 0;
  for (const int w : columns.wide) {
    std::memcpy(out + x, upper + x_start[static_cast<size_t>(x)], static_cast<size_t>(w - x));
    const uint8_t* pair = upper + x_start[static_cast<size_t>(w)];
    const uint8_t a = pair[0] & 15, b = pair[1] & 15;
    out[w] = weight[a] > weight[b] || (weight[a] == weight[b] && a < b) ? a : b;
    x = w + 1;
  }
  std::memcpy(out + x, upper + x_start[static_cast<size_t>(x)], static_cast<size_t>(width - x));
  for (int i = 0; i < width; i += 8) {
    uint64_t word;
    std::memcpy(&word, out + i, 8);
    word &= 0x0F0F0F0F0F0F0F0Full;
    std::memcpy(out + i, &word, 8);
  }
}

// The colour of a new pixel among the frame's pixels it covers (each counted once): the one with
// the most weight, the lower colour of two alike.
uint8_t DecideAmong(const uint8_t* taken, int n, const std::array<double, 16>& weight) {
  int best = 16;
  double best_score = -1;
  for (int i = 0; i < n; ++i) {
    int count = 0;
    for (int k = 0; k < n; ++k) count += taken[k] == taken[i];
    const double score = count * weight[taken[i]];
    if (score > best_score || (score == best_score && taken[i] < best)) best = taken[i], best_score = score;
  }
  return static_cast<uint8_t>(best);
}

// A row of new pixels that each take two rows of the frame.
void MakeRowFromTwoRows(uint8_t* out, const uint8_t* upper, const uint8_t* lower, const NewColumns& columns,
                        const std::array<double, 16>& weight, int width) {
  const std::vector<int>& x_start = columns.x_start;
  for (int x = 0; x < width; ++x) {
    const int x0 = x_start[static_cast<size_t>(x)];
    if (x0 + 8 <= kW) {
      // Eight pixels of one colour in both rows give the new pixels within them that colour.
      uint64_t top, bottom;
      std::memcpy(&top, upper + x0, 8);
      std::memcpy(&bottom, lower + x0, 8);
      const uint64_t eight = 0x0101010101010101ull * upper[x0];
      if (top == eight && bottom == eight && x_start[static_cast<size_t>(x) + 1] <= x0 + 8) {
        // The new pixels wholly within the run of that colour in both rows take it.
        const int end = std::min(PlainRunEnd(upper, x0, kW), PlainRunEnd(lower, x0, kW));
        const int stop = columns.whole_before[static_cast<size_t>(end)];
        const uint64_t colours = 0x0101010101010101ull * (upper[x0] & 15);
        for (int i = x; i < stop; i += 8) std::memcpy(out + i, &colours, 8);
        x = stop - 1;
        continue;
      }
    }
    const int x1 = x_start[static_cast<size_t>(x) + 1] - 1;
    const uint8_t v[4] = {static_cast<uint8_t>(upper[x0] & 15), static_cast<uint8_t>(upper[x1] & 15),
                          static_cast<uint8_t>(lower[x0] & 15), static_cast<uint8_t>(lower[x1] & 15)};
    if (v[0] == v[1] && v[0] == v[2] && v[0] == v[3]) {
      out[x] = v[0];
      continue;
    }
    uint8_t taken[4];
    int n = 0;
    taken[n++] = v[0];
    if (x1 > x0) taken[n++] = v[1];
    taken[n++] = v[2];
    if (x1 > x0) taken[n++] = v[3];
    out[x] = DecideAmong(taken, n, weight);
  }
}

// A reduction to more than half the size each way: every new pixel takes one or two columns and
// one or two rows of the frame, so it is decided among at most four pixels, most often all alike.
ReducedPicture ReduceSlightly(const GraphicsFrame& frame, ReducedPicture picture) {
  const uint8_t* pixels = frame.Pixels().data();
  const std::array<double, 16> weight = ColourWeights(pixels);
  const NewColumns columns = NewColumnsOf(picture.width);
  picture.colour.reserve(static_cast<size_t>(picture.width) * picture.height);
  // The row being made, with room for eight pixels written at once past its end.
  std::array<uint8_t, kW + 8> row{};
  uint8_t* const out = row.data();
  const uint8_t* previous_upper = pixels;
  const uint8_t* previous_lower = pixels;
  for (int y = 0; y < picture.height; ++y) {
    const int y0 = PieceStart(y, picture.height, kH);
    const bool two_rows = PieceStart(y + 1, picture.height, kH) - y0 == 2;
    const uint8_t* upper = pixels + static_cast<size_t>(y0) * kW;
    const uint8_t* lower = two_rows ? upper + kW : upper;
    // A row made from rows like those of the row before it is that row again.
    const bool again =
        y > 0 && std::memcmp(upper, previous_upper, kW) == 0 && std::memcmp(lower, previous_lower, kW) == 0;
    if (!again) {
      previous_upper = upper;
      previous_lower = lower;
      if (two_rows) {
        MakeRowFromTwoRows(out, upper, lower, columns, weight, picture.width);
      } else {
        MakeRowFromOneRow(out, upper, columns, weight, picture.width);
      }
    }
    picture.colour.insert(picture.colour.end(), out, out + picture.width);
  }
  return picture;
}

}  // namespace

char32_t QuadrantGlyph(unsigned pieces) {
  static constexpr char32_t kGlyphs[16] = {U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C',
                                           U'\u259E', U'\u259B', U'\u2597', U'\u259A', U'\u2590', U'\u259C',
                                           U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  return kGlyphs[pieces & 15];
}

ReducedPicture ReducePicture(const GraphicsFrame& frame, int width, int height) {
  ReducedPicture picture;
  picture.width = std::clamp(width, 1, kW);
  picture.height = std::clamp(height, 1, kH);
  if (2 * picture.width > kW && 2 * picture.height > kH) return ReduceSlightly(frame, picture);
  const Tally tally(frame.Pixels().data(), picture.width, picture.height);
  picture.colour.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.colour[static_cast<size_t>(y) * picture.width + x] = tally.Heaviest(x, y);
  return picture;
}

BlockPicture BlockLayout(int cols, int rows, int cell_width, int cell_height) {
  BlockPicture picture;
  picture.cols = std::max(cols, 1);
  picture.rows = std::max(rows, 1);
  if (cell_width <= 0 || cell_height <= 0) cell_width = 10, cell_height = 20;
  // width · cell_width : height · cell_height = 4 : 3, as large as fits; two pieces per cell
  // each way, and no more pieces than the frame has pixels.
  const double cells_per_row = static_cast<double>(kW) * cell_height / (static_cast<double>(kH) * cell_width);
  picture.width = std::clamp(static_cast<int>(std::floor(picture.rows * cells_per_row + 1e-9)), 1,
                             std::min(picture.cols, kW / 2));
  picture.height = std::clamp(static_cast<int>(std::lround(picture.width / cells_per_row)), 1,
                              std::min(picture.rows, kH / 2));
  picture.left = (picture.cols - picture.width) / 2;
  picture.top = (picture.rows - picture.height) / 2;
  return picture;
}

BlockPicture RenderBlocks(const GraphicsFrame& frame, int cols, int rows, int cell_width, int cell_height) {
  BlockPicture picture = BlockLayout(cols, rows, cell_width, cell_height);
  picture.cells.assign(static_cast<size_t>(picture.cols) * picture.rows, BlockCell{});
  const FillView fills = SeeFills(frame, picture.width, picture.height);
  const Tally tally(fills.pixels.data(), 2 * picture.width, 2 * picture.height);
  for (int row = 0; row < picture.height; ++row) {
    for (int col = 0; col < picture.width; ++col) {
      const std::optional<BlockCell>& shade = fills.cells[static_cast<size_t>(row) * picture.width + col];
      picture.At(picture.left + col, picture.top + row) = shade ? *shade : CellFromPieces(tally, col, row);
    }
  }
  WriteTexts(frame, picture);
  return picture;
}

}  // namespace kelvorati
