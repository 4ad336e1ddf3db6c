/*
 * Renders the platform's current content with its text font and writes the result as a palette
 * PNG.
 */
#include "frontends/headless/png_writer.h"

#include "machine/platform.h"
#include "display/png/png_file.h"
#include "machine/text_font_file.h"

namespace kelvorati {

void WriteDisplayPng(const Platform& platform, const std::string& path, BlinkPhase phase) {
  WritePalettePng(path, RenderDisplay(platform.Content(), LoadTextFont(platform), phase));
}

}  // namespace kelvorati
