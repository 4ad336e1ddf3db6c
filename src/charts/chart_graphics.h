#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "charts/graphics_layer.h"
#include "charts/stroke_font.h"
#include "base/colour.h"

namespace kelvorati {

class Platform;

// The drawing layer and the stroked font as one, for the chart screen, and the chart screen's own
// working state. One instance lives for the whole run.
struct ChartGraphics {
  explicit ChartGraphics(Platform& platform) : layer(platform), font(layer) {}

  // The outline colour of bars and slices and the colour of the text.
  void SetDrawColour(Colour colour) {
    int x = 0, y = 0;
    layer.DrawBar(x, y, 0, 0, GraphicsLayer::kSetColourCommand, ColourNumber(colour), 0);
    font.SetTextColour(ColourNumber(colour));
  }
  // A pseudo-random number in [0, 1); the same sequence in every run, so a chart looks the same each time.
  double NextRandom() {
    return static_cast<double>(random() - std::minstd_rand::min()) /
           (static_cast<double>(std::minstd_rand::max()) - std::minstd_rand::min() + 1);
  }

  GraphicsLayer layer;
  StrokeFont font;
  std::string fontFile = "TRIP.CHR";

  // Working copies of the chart slots while a chart is drawn (index 1..4).
  std::array<float, 5> V{};
  std::array<std::string, 5> L{};
  // Keeps counting from chart to chart; SetFillPattern sets it back to 0 past 17.
  int16_t BarPatternCounter = 0;
  std::minstd_rand random{};
};

}  // namespace kelvorati
