/*
 * Turns the 640 × 480 graphics picture into escape sequences for the kitty graphics protocol. The
 * frame is packed into a 16-colour palette PNG in memory, the PNG is written as base64, and the
 * base64 is cut into commands. A failure in libpng shows as an empty string all the way up. A
 * separate check looks through a terminal's replies for its consent to the protocol.
 */
#include "platform/terminal/kitty_image.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics_frame.h"

namespace kelvorati {
namespace {

constexpr int kW = GraphicsFrame::kWidth;
constexpr int kH = GraphicsFrame::kHeight;

// Three bytes become four digits. A rest of one or two bytes is filled with zero bits and padded
// with "=", so "M" gives "TQ==" and "Ma" gives "TWE=".
void AppendBase64(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]) << 16 |
                                             static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]));
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]) << 16 |
                                             (two ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0));
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += two ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

}  // namespace

std::string EncodePalettePng(const GraphicsFrame& frame) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, so a failure in a later call also ends
  // in this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, kW, kH, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<size_t>(i)] = {kVgaPalette[static_cast<size_t>(i)].r, kVgaPalette[static_cast<size_t>(i)].g, kVgaPalette[static_cast<size_t>(i)].b};
  png_set_PLTE(png, info, palette.data(), 16);
  // Large areas of one colour: runs are all the compression needs, and they cost little to find.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  std::array<uint8_t, kW / 2> row{};
  const uint8_t* pixels = frame.Pixels().data();
  for (int y = 0; y < kH; ++y) {
    const uint8_t* line = pixels + static_cast<size_t>(y) * kW;
    // Four bits a pixel, the left one in the high half: colours 1 and 14 make 0x1E.
    for (int x = 0; x < kW / 2; ++x) row[static_cast<size_t>(x)] = static_cast<uint8_t>((line[2 * x] & 15) << 4 | (line[2 * x + 1] & 15));
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeKittyImage(const GraphicsFrame& frame, int cols, int rows) {
  const std::string png = EncodePalettePng(frame);
  if (png.empty()) return {};
  std::string data;
  data.reserve(png.size() * 4 / 3 + 4);
  AppendBase64(data, png);
  // The data goes in pieces of at most 4096 bytes, each its own command.
  constexpr size_t kChunk = 4096;
  std::string out;
  for (size_t at = 0; at < data.size(); at += kChunk) {
    // Data of exactly 8192 bytes makes two pieces, the second already the last, so no empty piece
    // follows.
    const bool last = at + kChunk >= data.size();
    out += "\033_G";
    if (at == 0) {
      // Only the first piece carries the settings: transmit and show, PNG data, no replies, cursor
      // left in place, scaled to cols × rows cells.
      out += "a=T,f=100,q=2,C=1,c=" + std::to_string(cols) + ",r=" + std::to_string(rows) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    // 4096 is a multiple of four, so no group of base64 digits is split between pieces.
    out.append(data, at, kChunk);
    out += "\033\\";
  }
  return out;
}

// Only the first reply with id 31 counts. One cut off after the semicolon leaves a shorter text to
// compare and gives false.
bool KittyQueryAnswered(std::string_view replies) {
  const size_t at = replies.find("\033_Gi=31;");
  return at != std::string_view::npos && replies.substr(at + 8, 2) == "OK";
}

}  // namespace kelvorati
