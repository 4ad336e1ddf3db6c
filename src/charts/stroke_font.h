#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvorati {

class GraphicsLayer;

// Text in graphics mode, drawn as strokes from a font file. Everything goes through StrokeFontOp
// with an operation code; the wrappers below call it with one code each.
class StrokeFont {
 public:
  static constexpr size_t kMaxFontData = 20480;
  static constexpr size_t kPrologueSize = 128;

  enum Op : int {
    kDrawWith = 0,  // text at (x, y) in the given colour and scale
    kLoad = 1,      // text "1" keeps the current settings
    kDraw = 2,      // text at (x, y) in the saved colour and scale
    kHeight = 4,    // result: the line height
    kSetScale = 8,
    kSetColour = 9,
    kSetJustify = 10,
  };

  explicit StrokeFont(GraphicsLayer& layer) : layer_(layer) {}

  // op carries the result back. Every operation but loading returns at once while no font is
  // loaded.
  void StrokeFontOp(int& op, std::string& fileName, int& colour, int& x, int& y, float& scaleX, float& scaleY,
                    std::string& text);

  // Loads only in a graphics mode; otherwise the result is 1. The result is written into flag.
  void LoadStrokeFont(const std::string& file, int& flag);
  void DrawTextAt(int x, int y, const std::string& text);
  void SetTextColour(int c);
  void SetTextJustify(int j);
  void SetTextScale(float sx, float sy);
  int TextHeight();
  // Scales the font to a full height of 10 × n pixels of the logical space, 1.3 times as wide as
  // designed; n outside 1–16 changes nothing.
  void SetTextSize(int n);

  // What loading found, for the front ends' and the tests' curiosity.
  bool FontReady() const { return ready_; }
  const std::string& FontName() const { return fontName; }
  int CapTop() const { return capTop; }
  int BaseLine() const { return baseLine; }
  int Justify() const { return justify; }
  int SavedX() const { return savedX; }
  int SavedY() const { return savedY; }
  int SavedColour() const { return savedColour; }
  float SavedScaleX() const { return savedScaleX; }
  float SavedScaleY() const { return savedScaleY; }
  // Width byte of a character code, 0 where the data has none.
  int WidthOf(uint8_t code) const;

 private:
  void Load(int& op, const std::string& fileName, int& colour, int& x, int& y, float& scaleX, float& scaleY,
            const std::string& text);
  // The font's name and the three values of the prologue, where it has them.
  void ReadPrologue(const std::vector<uint8_t>& bytes);
  // The header, the offset and width tables and the strokes after the prologue; false, taking
  // nothing, when the file is cut short of its tables.
  bool TakeFontData(const std::vector<uint8_t>& bytes);
  // Colour, position and scale after a load: the start values when `fresh`, else those saved.
  void StartSettings(bool fresh, int& colour, int& x, int& y, float& scaleX, float& scaleY);
  void Draw(int& x, int& y, int colour, float scaleX, float scaleY, const std::string& text);
  uint8_t ByteAt(int64_t index) const;
  int LineHeight(float scaleY) const;

  GraphicsLayer& layer_;
  // Whether the data now held can be drawn from. A load that fails leaves no font behind, so a
  // font file that went missing or is damaged draws no text instead of garbage.
  bool ready_ = false;

  int16_t fontLoaded = 0;
  std::vector<uint8_t> fontData;
  std::string fontName;
  std::array<uint16_t, 3> prologueValues{};
  int16_t charCount = 0;
  int16_t firstChar = 0;
  int16_t strokeBase = 0;
  int16_t capTop = 0;
  int16_t baseLine = 0;
  int16_t widthTableAt = 0;
  std::array<int32_t, 256> strokeOffset{};
  int16_t justify = 0;
  int16_t lastWidth = 0;
  int savedX = 0;
  int savedY = 0;
  int savedColour = 7;
  float savedScaleX = 1;
  float savedScaleY = 1;
};

}  // namespace kelvorati
