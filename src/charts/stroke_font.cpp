/*
 * Loads a stroked font from a file and draws text with it as line segments on the graphics layer's
 * canvas. The small methods at the end pack their arguments into StrokeFontOp, which picks the
 * work by op code and hands results back through the same references. Until a load succeeds the
 * other operations do nothing. Drawing walks the stroke bytes of each character and leaves
 * position, colour and scale in the saved fields, which later draws and loads take up again.
 */
#include "charts/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "charts/graphics_layer.h"
#include "base/rounding.h"
#include "machine/platform.h"

namespace kelvorati {
namespace {

int16_t ClampToInt16(int value) {
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// Seven bits of a stroke byte: bits 0–5, minus 64 when bit 6 is set.
int StrokeValue(uint8_t byte) {
  // The range is −64 to 63: 0x05 gives 5 and 0x7F gives 63 − 64 = −1.
  return (byte & 0x3F) - ((byte & 0x40) ? 64 : 0);
}

// The number a text starts with, leading blanks allowed; 0 when it starts with none.
double LeadingNumber(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double value = std::strtod(start, &end);
  return end == start || !std::isfinite(value) ? 0 : value;
}

// The last character of a number written out: " 1" gives "1".
std::string LastDigitOf(int value) {
  return std::string(1, std::to_string(value).back());
}

}  // namespace

uint8_t StrokeFont::ByteAt(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(fontData.size())) return 0;
  return fontData[static_cast<size_t>(index)];
}

int StrokeFont::WidthOf(uint8_t code) const {
  // widthTableAt counts from 1, hence the − 1. With 2 characters it is 21, so the first width is
  // byte 20, after the 16 header bytes and two offsets of two bytes.
  return ByteAt(static_cast<int64_t>(widthTableAt) - 1 + code - firstChar);
}

int StrokeFont::LineHeight(float scaleY) const {
  return RoundToInt(static_cast<double>(scaleY) * (capTop - baseLine));
}

void StrokeFont::StrokeFontOp(int& op, std::string& fileName, int& colour, int& x, int& y, float& scaleX,
                              float& scaleY, std::string& text) {
  if (op == kLoad) {
    Load(op, fileName, colour, x, y, scaleX, scaleY, text);
    return;
  }
  if (!ready_) return;
  switch (op) {
    case kDraw:
      colour = savedColour;
      scaleX = savedScaleX;
      scaleY = savedScaleY;
      Draw(x, y, colour, scaleX, scaleY, text);
      break;
    case kDrawWith:
      Draw(x, y, colour, scaleX, scaleY, text);
      break;
    case kHeight:
      op = LineHeight(savedScaleY);
      break;
    case kSetScale:
      savedScaleX = scaleX;
      savedScaleY = scaleY;
      break;
    case kSetColour:
      savedColour = colour;
      break;
    case kSetJustify:
      justify = ClampToInt16(RoundToInt(LeadingNumber(text)));
      text.clear();
      break;
    default:
      break;
  }
}

void StrokeFont::Load(int& op, const std::string& fileName, int& colour, int& x, int& y, float& scaleX,
                      float& scaleY, const std::string& text) {
  // Cleared first, so that a load failing at any later step leaves the font switched off.
  strokeOffset.fill(0);
  ready_ = false;
  const int found = layer_.FileExists(fileName);
  if (found != 0) {
    op = found;
    return;
  }
  // From here op reports success even when the file proves not to be a font; then only ready_
  // stays false.
  op = 0;
  std::vector<uint8_t> bytes;
  try {
    bytes = layer_.platform().ReadDataFile(fileName, kPrologueSize + kMaxFontData);
  } catch (const DosError&) {
    // Found a moment ago but not readable: no font, as with one that is not a font file.
  }
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != 'K') return;
  ReadPrologue(bytes);
  if (!TakeFontData(bytes)) return;
  // Text "1" keeps the settings of the earlier font, but only when some load has succeeded before.
  // The tables must be in place by now, because a fresh start works out the line height from them.
  StartSettings(text != "1" || fontLoaded == 0, colour, x, y, scaleX, scaleY);
  fontLoaded = 1;
  ready_ = true;
}

void StrokeFont::ReadPrologue(const std::vector<uint8_t>& bytes) {
  // The prologue is a text ended by byte 26; after 26, 128, 0 come the name and three values.
  const size_t prologue_end = std::min(bytes.size(), kPrologueSize);
  fontName.clear();
  prologueValues.fill(0);
  for (size_t i = 0; i + 1 < prologue_end; ++i) {
    if (bytes[i] != 26 || bytes[i + 1] != 128) continue;
    const size_t name_at = i + 3;
    if (name_at + 4 + 6 <= prologue_end) {
      fontName.assign(reinterpret_cast<const char*>(&bytes[name_at]), 4);
      for (size_t k = 0; k < 3; ++k) {
        prologueValues[k] =
            static_cast<uint16_t>(bytes[name_at + 4 + 2 * k] | (bytes[name_at + 5 + 2 * k] << 8));
      }
    }
    break;
  }
}

bool StrokeFont::TakeFontData(const std::vector<uint8_t>& bytes) {
  if (bytes.size() <= kPrologueSize) return false;
  std::vector<uint8_t> data(bytes.begin() + kPrologueSize, bytes.end());
  // The header and both tables must be there in full; a font cut short loads nothing.
  constexpr size_t kHeaderSize = 16;
  if (data.size() < kHeaderSize) return false;
  const int count = data[1];
  if (data.size() < kHeaderSize + 3 * static_cast<size_t>(count)) return false;

  fontData = std::move(data);
  charCount = static_cast<int16_t>(count);
  firstChar = fontData[4];
  strokeBase = static_cast<int16_t>(fontData[5] | (fontData[6] << 8));
  capTop = fontData[8];
  // A non-zero byte is the low half of a negative number: 249 becomes −7, which LineHeight then
  // adds to capTop.
  baseLine = fontData[10] != 0 ? static_cast<int16_t>(fontData[10] - 256) : 0;
  widthTableAt = static_cast<int16_t>(2 * charCount + 17);
  for (int i = 0; i < charCount; ++i) {
    const int code = firstChar + i;
    if (code > 255) break;
    const size_t at = kHeaderSize + 2 * static_cast<size_t>(i);
    // Offsets are checked again where strokes are read; one beyond the data draws nothing.
    strokeOffset[static_cast<size_t>(code)] = 256 * fontData[at + 1] + fontData[at] + strokeBase;
  }
  return true;
}

void StrokeFont::StartSettings(bool fresh, int& colour, int& x, int& y, float& scaleX, float& scaleY) {
  if (fresh) {
    justify = 0;
    colour = 7;
    scaleX = 1;
    scaleY = 1;
    x = 0;
    y = LineHeight(scaleY);
    savedX = x;
    savedY = y;
    savedColour = colour;
    savedScaleX = scaleX;
    savedScaleY = scaleY;
  } else {
    x = savedX;
    y = savedY;
    colour = savedColour;
    scaleX = savedScaleX;
    scaleY = savedScaleY;
  }
}

void StrokeFont::Draw(int& x, int& y, int colour, float scaleX, float scaleY, const std::string& text) {
  const int h = LineHeight(scaleY);
  bool anchored = false;
  int anchor = 0;
  if (justify != 0) {
    anchored = true;
    anchor = x;
    int64_t width = 0;
    for (unsigned char c : text) width += RoundToInt(WidthOf(c) * static_cast<double>(savedScaleX));
    // 1 centres the text on x, any other non-zero value ends it there: with x 320 and width 100 it
    // starts at 270 or 220. The clamp keeps the start from falling left of the screen.
    const double shifted = justify == 1 ? std::nearbyint(x - width / 2.0) : static_cast<double>(x - width);
    x = static_cast<int>(std::clamp(shifted, 0.0, 1e8));
  }
  if (layer_.ScreenHeight() <= static_cast<int64_t>(y) - h) return;
  GraphicsCanvas& canvas = layer_.Canvas();
  {
    // Where the strokes will stand, kept beside the pixels for the front ends.
    int64_t width = 0;
    for (unsigned char c : text) width += RoundToInt(WidthOf(c) * static_cast<double>(scaleX));
    canvas.RecordText(text, x, static_cast<double>(x) + static_cast<double>(width), y, h, colour, justify,
                      anchored ? anchor : x);
  }
  for (unsigned char c : text) {
    // The width of the character before stands in for this one: with 640 columns and lastWidth 20,
    // drawing stops once x reaches 620. For the first character it comes from an earlier draw.
    if (layer_.ScreenWidth() - lastWidth <= x) return;
    int64_t pen_x = x, pen_y = y;
    for (int64_t at = strokeOffset[c]; at >= 0 && at + 1 < static_cast<int64_t>(fontData.size()); at += 2) {
      const uint8_t b1 = fontData[static_cast<size_t>(at)];
      const uint8_t b2 = fontData[static_cast<size_t>(at + 1)];
      // The top bits of the pair: 0 ends the character, 3 draws a line, 1 and 2 only move the pen.
      // The bytes 0x85 0x8A draw to 5 right and 10 up at scale 1.
      const int opcode = (b1 >> 7) * 2 + (b2 >> 7);
      if (opcode == 0) break;
      // Targets count from the character's origin, not from the pen, so rounding errors do not add
      // up from stroke to stroke.
      const int64_t to_x = x + static_cast<int64_t>(RoundToInt(StrokeValue(b1) * static_cast<double>(scaleX)));
      const int64_t to_y = y - static_cast<int64_t>(RoundToInt(StrokeValue(b2) * static_cast<double>(scaleY)));
      if (opcode == 3)
        canvas.Line(static_cast<double>(pen_x), static_cast<double>(pen_y), static_cast<double>(to_x),
                    static_cast<double>(to_y), colour);
      pen_x = to_x;
      pen_y = to_y;
    }
    lastWidth = ClampToInt16(RoundToInt(WidthOf(c) * static_cast<double>(scaleX)));
    x = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(x) + lastWidth, -100000000, 100000000));
  }
  // An aligned text gives back the x it was called with, so the next line can use the same column.
  if (anchored) x = anchor;
  savedX = x;
  savedY = y;
  savedColour = colour;
  savedScaleX = scaleX;
  savedScaleY = scaleY;
}

void StrokeFont::LoadStrokeFont(const std::string& file, int& flag) {
  // In modes up to 3 flag becomes 1 without a search for the file; otherwise it returns 0 or the
  // DOS error code of the search.
  if (layer_.VideoMode() <= 3) {
    flag = 1;
    return;
  }
  int op = kLoad;
  std::string name = file;
  int colour = 0, x = 0, y = 0;
  float sx = 0, sy = 0;
  std::string text = LastDigitOf(flag);
  StrokeFontOp(op, name, colour, x, y, sx, sy, text);
  flag = op;
}

void StrokeFont::DrawTextAt(int x, int y, const std::string& text) {
  int op = kDraw;
  std::string name, t = text;
  int colour = 0;
  float sx = 0, sy = 0;
  StrokeFontOp(op, name, colour, x, y, sx, sy, t);
}

void StrokeFont::SetTextColour(int c) {
  // Has no effect while no font is loaded, and a fresh load sets the colour back to 7, so the call
  // belongs after loading.
  int op = kSetColour, x = 0, y = 0;
  std::string name, text;
  float sx = 0, sy = 0;
  StrokeFontOp(op, name, c, x, y, sx, sy, text);
}

void StrokeFont::SetTextJustify(int j) {
  int op = kSetJustify, colour = 0, x = 0, y = 0;
  std::string name, text = LastDigitOf(j);
  float sx = 0, sy = 0;
  StrokeFontOp(op, name, colour, x, y, sx, sy, text);
}

void StrokeFont::SetTextScale(float sx, float sy) {
  int op = kSetScale, colour = 0, x = 0, y = 0;
  std::string name, text;
  StrokeFontOp(op, name, colour, x, y, sx, sy, text);
}

int StrokeFont::TextHeight() {
  // Without a font StrokeFontOp returns at once and op would still hold kHeight, which would pass
  // for a height.
  if (!ready_) return 0;
  int op = kHeight, colour = 0, x = 0, y = 0;
  std::string name, text;
  float sx = 0, sy = 0;
  StrokeFontOp(op, name, colour, x, y, sx, sy, text);
  return op;
}

void StrokeFont::SetTextSize(int n) {
  if (n < 1 || n > 16) return;
  // Scale 1 comes first so that TextHeight gives the font's own height and not one already scaled.
  SetTextScale(1, 1);
  const int h = TextHeight();
  if (h <= 0) return;  // no font, or one without height: nothing to scale to
  // Aims at a height of 10 · n in 480 lines: at 640 × 480 with n 4 and h 28, f and a are 1.43 and
  // the text is 40 high; b is 1.3 times that, 1.86, and scales the width.
  const double f = 10.0 * n / h;
  const double a = layer_.ScreenWidth() * f / 640;
  const double b = layer_.AspectRatio() * f * layer_.ScreenHeight() / 480;
  SetTextScale(static_cast<float>(b), static_cast<float>(a));
}

}  // namespace kelvorati
