#pragma once

#include <string>

#include "display/vga_renderer.h"

namespace kelvorati {
class Platform;

// Writes what the display shows, text or graphics, as a PNG picture: the text screen as the VGA
// draws it in the given blink phase (720 × 400), the graphics frame as it is (640 × 480).
void WriteDisplayPng(const Platform& platform, const std::string& path, BlinkPhase phase = {});
}  // namespace kelvorati
