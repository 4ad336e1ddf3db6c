#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/vga_renderer.h"

namespace kelvorati {

// PNG files of pictures; std::runtime_error when the file cannot be written.
// A picture of colour indices, with the VGA palette.
void WritePalettePng(const std::string& path, const IndexedPicture& picture);
// A picture of 8-bit red, green, blue triples, row by row.
void WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace kelvorati
