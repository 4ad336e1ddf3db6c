#include "platform/headless/png_writer.h"

#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/text_font.h"

namespace kelvorati {

void WriteDisplayPng(const Platform& platform, const std::string& path, BlinkPhase phase) {
  WritePalettePng(path, RenderDisplay(platform, LoadTextFont(platform), phase));
}

}  // namespace kelvorati
