/*
 * Connects a script player to the platform's text screen and the PNG writer, and keeps tones in a
 * list instead of sounding them.
 */
#include "frontends/headless/headless_platform.h"

#include "frontends/headless/png_writer.h"
#include "display/vga_renderer.h"

namespace kelvorati {

HeadlessPlatform::HeadlessPlatform(KeyScript script, DateTime clock_start, std::ostream& out)
    : player_(std::move(script), clock_start, out, Text(), [this](const std::string& path) {
        // Called only for a png step, when player_ already exists.
        WriteDisplayPng(*this, path, BlinkPhaseAt(player_.ElapsedMs()));
      }) {}

void HeadlessPlatform::Tone(int frequency_hz, int duration_ticks) {
  tones_.push_back({frequency_hz, duration_ticks});
}

}  // namespace kelvorati
