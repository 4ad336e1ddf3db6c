#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "display/frame_fill.h"

namespace kelvorati {

// A text drawn into the picture, kept beside its pixels so that a front end that cannot show the
// strokes legibly (character cells) can write it out as text instead. Pixel coordinates: the
// strokes stand between left and right, on the base line, about height pixels tall.
struct FrameText {
  std::string text;  // code page 437
  int left = 0;
  int right = 0;
  int base_line = 0;
  int height = 0;
  uint8_t colour = 0;
  int justify = 0;  // 0 from left, 1 centred on anchor_x, 2 ending at anchor_x
  int anchor_x = 0;
  bool operator==(const FrameText&) const = default;
};

// The 640 × 480 sixteen-colour picture of graphics mode 12h: one colour index (0–15) per pixel,
// shown with the standard VGA palette. Drawing primitives work on it; front ends show it.
class GraphicsFrame {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr size_t kFillsKept = 1024;

  GraphicsFrame() : pixels_(kWidth * kHeight, 0) {}

  uint8_t Pixel(int x, int y) const { return InFrame(x, y) ? pixels_[y * kWidth + x] : 0; }
  void SetPixel(int x, int y, uint8_t colour) {
    if (!InFrame(x, y)) return;
    pixels_[y * kWidth + x] = colour & 15;
    ++version_;
  }
  void Clear(uint8_t colour = 0) {
    std::fill(pixels_.begin(), pixels_.end(), colour & 15);
    texts_.clear();
    fills_.clear();
    ++version_;
  }
  void AddText(FrameText text) {
    texts_.push_back(std::move(text));
    ++version_;
  }
  // The texts in the order they were drawn; a later one lies on top of an earlier one.
  const std::vector<FrameText>& Texts() const { return texts_; }
  // The fills in the order they were painted; a later one lies on top of an earlier one, and what
  // was drawn over an area since shows in its pixels, which no longer match the tile there. The
  // oldest are forgotten once there are very many (a chart drawn again and again without clearing).
  void AddFill(FrameFill fill) {
    if (fills_.size() >= kFillsKept) fills_.erase(fills_.begin());
    fills_.push_back(std::move(fill));
    ++version_;
  }
  const std::vector<FrameFill>& Fills() const { return fills_; }
  static bool InFrame(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // One row for the primitives that write whole runs of pixels; y must lie in the frame. What they
  // leave behind must be colours 0–15.
  uint8_t* MutableRow(int y) {
    ++version_;
    return pixels_.data() + static_cast<size_t>(y) * kWidth;
  }
  uint64_t Version() const { return version_; }

 private:
  std::vector<uint8_t> pixels_;
  std::vector<FrameText> texts_;
  std::vector<FrameFill> fills_;
  uint64_t version_ = 0;
};

struct Rgb {
  uint8_t r, g, b;
};

// The standard VGA sixteen-colour palette.
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace kelvorati
