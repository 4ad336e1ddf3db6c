#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/graphics_frame.h"
#include "platform/platform.h"
#include "platform/text_display.h"

namespace kelvorati {
namespace {

// 8 × 16 cell glyphs for all 256 CP437 codes, made at build time by tools/make_bitmap_font.cpp.
#include "cp437_bitmap_font.inc"

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// One palette image: a colour index per pixel, the VGA palette, written with libpng.
void WritePalettePng(const std::string& path, int width, int height, const std::vector<uint8_t>& indices) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) throw std::runtime_error("cannot write " + path);
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(&indices[static_cast<size_t>(y) * width]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

// The text display as the PC showed it: 8 × 16 cells, blinking shown in its visible phase.
std::vector<uint8_t> RenderText(const TextDisplay& text) {
  const int width = TextDisplay::kCols * kCellWidth;
  const int height = TextDisplay::kRows * kCellHeight;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    for (int col = 1; col <= TextDisplay::kCols; ++col) {
      const uint8_t ch = text.CharAt(row, col);
      const uint8_t attribute = text.AttrAt(row, col);
      const uint8_t fg = attribute & 15;
      const uint8_t bg = (attribute >> 4) & 7;
      for (int line = 0; line < kCellHeight; ++line) {
        const uint8_t bits = kCp437Font8x16[ch][line];
        uint8_t* out =
            &pixels[static_cast<size_t>((row - 1) * kCellHeight + line) * width + (col - 1) * kCellWidth];
        for (int bit = 0; bit < kCellWidth; ++bit) out[bit] = ((bits >> (7 - bit)) & 1) ? fg : bg;
      }
    }
  }
  return pixels;
}

}  // namespace

void WriteDisplayPng(const Platform& platform, const std::string& path) {
  if (platform.VideoMode() == Platform::kGraphicsMode) {
    WritePalettePng(path, GraphicsFrame::kWidth, GraphicsFrame::kHeight, platform.Graphics().Pixels());
  } else {
    WritePalettePng(path, TextDisplay::kCols * kCellWidth, TextDisplay::kRows * kCellHeight,
                    RenderText(platform.Text()));
  }
}

}  // namespace kelvorati
