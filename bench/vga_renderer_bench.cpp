// What a redraw of the VGA picture costs the front ends that draw pixels (window, web page): the
// menu's text screen rendered into 720 × 400 colour indices, the cost plan's bar chart frame, and
// the indices made into 32-bit pixels; in milliseconds per picture, and as the share of one CPU
// that redrawing at the cursor's blink rate (8.76 pictures a second) takes.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "app/run_program.h"
#include "frontends/headless/headless_platform.h"
#include "display/vga_renderer.h"
#include "machine/text_font_file.h"

namespace kelvorati {
namespace {

constexpr double kBlinkRedrawsPerSecond = 70.086 / 8;

template <typename Work>
double MsPerRun(Work work) {
  constexpr int kRuns = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) work();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kRuns;
}

void Report(const char* what, double ms) {
  std::printf("%-44s %8.3f ms  %5.2f %% of a CPU at the blink rate\n", what, ms,
              ms * kBlinkRedrawsPerSecond / 10);
}

// The display after a key script, as the program left it.
std::unique_ptr<HeadlessPlatform> After(const std::string& keys, std::ostringstream& out) {
  auto platform =
      std::make_unique<HeadlessPlatform>(ParseKeyScript(keys), DateTime{1993, 3, 5, 9, 41, 7}, out);
  try {
    RunProgram(*platform);
  } catch (const EndOfInput&) {
  }
  return platform;
}

}  // namespace
}  // namespace kelvorati

int main() {
  using namespace kelvorati;
  std::ostringstream out;
  const auto menu = After("", out);
  const auto chart =
      After("5110000{Enter}7700{Enter}50000{Enter}220000{Enter}5000{Enter}35200{Enter}{Esc}gb", out);
  const TextFont font = LoadTextFont(*menu);
  volatile uint8_t sink = 0;
  Report("text screen (menu), 720 x 400 indices",
         MsPerRun([&] { sink = sink + RenderTextScreen(menu->Text(), font, BlinkPhase{}).colour[1000]; }));
  Report("graphics frame (bar chart), 640 x 480 indices",
         MsPerRun([&] { sink = sink + RenderGraphicsFrame(chart->Graphics()).colour[1000]; }));
  const IndexedPicture picture = RenderTextScreen(menu->Text(), font, BlinkPhase{});
  std::vector<uint32_t> argb;
  Report("720 x 400 indices to 32-bit pixels", MsPerRun([&] {
           ToArgb(picture, argb);
           sink = sink + static_cast<uint8_t>(argb[1000]);
         }));
  return 0;
}
