#pragma once

#include <string>

namespace kelvorati {
class Platform;

// Writes what the display shows, text or graphics, as a PNG picture.
void WriteDisplayPng(const Platform& platform, const std::string& path);
}  // namespace kelvorati
