#include "calculations/calculations.h"
#include "shell/chart_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "charts/frame_probe.h"
#include "display/graphics_canvas.h"
#include "base/cp437.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/script/key_script.h"
#include "printing/printer_report.h"
#include "shell/program.h"
#include "shell/shell_screens.h"
#include "display/reference_fill.h"
#include "support/headless_run.h"

namespace kelvorati {
namespace {

using test_support::CountColour;

// The chart screen entered with the slots as a calculation fills them, on a key script. Run()
// goes until the chart screen jumps elsewhere or the keys run out.
struct ChartBench {
  std::ostringstream out;
  HeadlessPlatform platform;
  Program program{platform, TheCalculations()};
  std::optional<EntryPoint> next;

  ChartBench(const std::string& keys, std::array<int32_t, 4> values,
             const std::string& title = "<5> KOSTENPLAN",
             std::array<const char*, 4> labels = {"Kaufpr/Erwerbskst.", "Erschließungskst.", "Baukosten",
                                                  "Außenanl/Nebenkst."})
      : platform(ParseKeyScript(keys), test_support::kTestClock, out) {
    program.ChartTitle = title;
    for (int k = 1; k <= 4; ++k) {
      program.ChartValues[k] = values[k - 1];
      program.ChartLabels[k] = cp437::FromUtf8(labels[k - 1]);
    }
  }
  ChartBench& Run() {
    try {
      next = ChartScreen(program);
    } catch (const EndOfInput&) {
    }
    return *this;
  }
  const GraphicsFrame& frame() const { return platform.Graphics(); }
  const TextDisplay& text() const { return platform.Text(); }
  std::string Row(int row, int from, int to) const {
    std::string bytes;
    for (int col = from; col <= to; ++col) bytes += static_cast<char>(text().CharAt(row, col));
    return cp437::ToUtf8(bytes);
  }
};

TEST(ChartScreenTest, ListsTheHandedOverValuesAndOffersTheCharts) {
  ChartBench bench("", {117700, 50000, 220000, -40200});
  bench.Run();
  EXPECT_EQ(bench.Row(3, 27, 53), "G R A F I K P R O G R A M M");
  EXPECT_EQ(bench.Row(8, 20, 62), "Werte als Balkendiagramm anzeigen    = <B> ");
  EXPECT_EQ(bench.Row(11, 20, 62), "Zurück zur Menüauswahl               = <M> ");
  EXPECT_EQ(bench.Row(16, 20, 57), "Kaufpr/Erwerbskst.            " + std::string(" 117700 "));
  EXPECT_EQ(bench.Row(19, 50, 56), "-40200 ");
  EXPECT_EQ(bench.text().AttrAt(16, 50), 0x0E);
  // The key line is emptied in yellow on blue.
  EXPECT_EQ(bench.Row(23, 3, 79), std::string(77, ' '));
  EXPECT_EQ(bench.text().AttrAt(23, 40), 0x1E);
}

TEST(ChartScreenTest, WithoutDataItSaysSoAndGoesToTheMenu) {
  ChartBench bench("x", {0, 5000, 0, 0});
  bench.Run();
  EXPECT_EQ(bench.Row(23, 2, 24), " KEINE DATEN VORHANDEN ");
  EXPECT_EQ(bench.text().AttrAt(23, 3), 0x89);  // blinking light blue on black
  EXPECT_EQ(bench.next, EntryPoint::MainMenu);
  // The message waits with a blocking read, in which the clock is not refreshed.
  ChartBench waiting("{tick 3}x", {0, 5000, 0, 0});
  waiting.Run();
  EXPECT_EQ(waiting.Row(2, 4, 20), "05.03.93         ");
}

TEST(ChartScreenTest, KeysLeadToTheMenuOrACalculationAndEmptyTheSlots) {
  struct Case {
    const char* keys;
    EntryPoint next;
  } cases[] = {{"2", EntryPoint{Affordability}},
               {"zq{Esc}M", EntryPoint::MainMenu},
               {"m", EntryPoint::MainMenu},
               {"7", EntryPoint{AnnuityPlan}},
               {"0", EntryPoint{RepaymentDuration}}};
  for (const auto& c : cases) {
    ChartBench bench(c.keys, {100000, 2000, 0, 0});
    bench.Run();
    EXPECT_EQ(bench.next, c.next) << c.keys;
    EXPECT_EQ(bench.program.ChartValues, (std::array<int32_t, 5>{}));
    EXPECT_EQ(bench.program.ChartLabels[1], "");
    EXPECT_EQ(bench.program.charts.L[1], "");
    EXPECT_EQ(bench.program.ChartTitle, "<5> KOSTENPLAN");
  }
  // Only B, K, M and the digits mean anything: other keys keep the screen and the slots.
  ChartBench bench("zq{Esc}{F1}", {100000, 2000, 0, 0});
  bench.Run();
  EXPECT_FALSE(bench.next);
  EXPECT_EQ(bench.program.ChartValues[1], 100000);
}

// The top of the outline of bar i, which stands on y = 330 at x = 120 · i.
int BarTop(const GraphicsFrame& frame, int i) {
  int y = 330;
  while (y > 0 && frame.Pixel(120 * i, y - 1) == 7) --y;
  return y;
}

TEST(ChartScreenTest, BarHeightsFollowTheScaleOfTheLargestValue) {
  struct Case {
    std::array<int32_t, 4> values;
    std::vector<int> heights;  // outline heights, 0 where no bar may be
  } cases[] = {
      {{100000, 0, 0, 0}, {161, 5, 0}},                      // N = 2: the zero in slot 2 still gets its bar
      {{2000000, 10000, 0, 0}, {330, 7, 0}},                 // 396 high: cut at the top edge
      {{5000, 4000, 0, 3000}, {28, 24, 19, 0}},              // slot 4 moves into slot 3
      {{50000, 80000, 160000, 320000}, {44, 67, 130, 255}},  // 62.5 rounds to the even 62
      {{10, 20, 30, 40}, {5, 5, 5, 5}},
      {{166650, 40000, 0, 0}, {135, 36, 0}},           // a repayment plan: interest and capital
      {{26178, 23822, 9000, 500}, {128, 117, 47, 7}},  // building savings: four sums
      {{26178, 23822, -640, 500}, {128, 117, 2, 7}},   // its loan interest comes negative
  };
  for (const auto& c : cases) {
    ChartBench bench("b", c.values);
    bench.Run();
    ASSERT_EQ(bench.platform.VideoMode(), Platform::kGraphicsMode);
    EXPECT_EQ(bench.frame().Pixel(330, 200), 1) << c.values[0];  // the panel between the bars stays blue
    for (size_t i = 0; i < c.heights.size(); ++i) {
      const int bar = static_cast<int>(i) + 1;
      if (c.heights[i] == 0) {
        EXPECT_EQ(CountColour(bench.frame(), 7, 120 * bar, 100, 120 * bar, 329), 0) << "bar " << bar;
      } else {
        EXPECT_EQ(330 - BarTop(bench.frame(), bar), c.heights[i]) << c.values[0] << " bar " << bar;
      }
    }
  }
}

TEST(ChartScreenTest, ClosingTheGapMovesTheFourthLabelIntoSlotThree) {
  ChartBench bench("b", {5000, 4000, 0, 3000});
  bench.Run();
  EXPECT_EQ(bench.program.charts.L[3], "Außenanl/Nebenkst."_cp);
  EXPECT_EQ(bench.program.charts.V[3], 3000);
  EXPECT_EQ(bench.program.charts.V[4], 0);
}

TEST(ChartScreenTest, BarChartFrameTitleAndLabelsAreDrawn) {
  ChartBench bench("b", {117700, 50000, 220000, 40200});
  bench.Run();
  const GraphicsFrame& f = bench.frame();
  EXPECT_EQ(f.Pixel(0, 240), 15);
  EXPECT_EQ(f.Pixel(639, 479), 15);
  EXPECT_EQ(f.Pixel(79, 200), 15);
  EXPECT_EQ(f.Pixel(100, 370), 1);
  // The yellow title over its black shadow, the grey texts under the bars.
  EXPECT_GT(CountColour(f, 14, 80, 30, 560, 70), 500);
  EXPECT_GT(CountColour(f, 0, 80, 30, 560, 76), 300);
  EXPECT_GT(CountColour(f, 7, 80, 335, 560, 375), 500);
}

TEST(ChartScreenTest, WithoutTheFontTheChartsHaveNoText) {
  struct Region {
    int background, x0, y0, x1, y1;
  };
  struct Case {
    const char* keys;
    Region title, labels;
  } cases[] = {
      {"b", {1, 81, 31, 559, 76}, {1, 81, 335, 559, 379}},
      {"k", {0, 150, 15, 490, 45}, {0, 30, 75, 160, 125}},
  };
  const auto untouched = [](const GraphicsFrame& f, const Region& r) {
    return CountColour(f, r.background, r.x0, r.y0, r.x1, r.y1) == (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
  };
  for (const auto& c : cases) {
    for (bool font : {true, false}) {
      ChartBench bench(c.keys, {117700, 50000, 220000, 40200});
      if (!font) bench.program.charts.fontFile = "NOFONT.CHR";
      bench.Run();
      EXPECT_EQ(untouched(bench.frame(), c.title), !font) << c.keys << font;
      EXPECT_EQ(untouched(bench.frame(), c.labels), !font) << c.keys << font;
      EXPECT_GT(CountColour(bench.frame(), 15, 0, 0, 639, 479), 500) << c.keys;
    }
  }
}

// The missing font is named once at the end of the run, however many charts went without it.
TEST(ChartScreenTest, AMissingFontIsNamedOnceInTheEndReport) {
  for (bool font : {true, false}) {
    ChartBench bench("bxkx", {117700, 50000, 220000, 40200});
    PrinterReport report;
    bench.platform.SetRunReport(&report);
    if (!font) bench.program.charts.fontFile = "NOFONT.CHR";
    bench.Run();
    EXPECT_EQ(report.Summary(),
              font ? ""
                   : "kelvorati: chart font NOFONT.CHR not found: the charts were drawn without their texts\n");
  }
}

TEST(ChartScreenTest, PatternCounterKeepsCountingFromChartToChart) {
  ChartBench bench("bxbx", {117700, 50000, 220000, 40200});
  bench.Run();
  EXPECT_EQ(bench.program.charts.BarPatternCounter, 8);
  // Past 17 it starts again at the solid pattern: 17, 0, 1, 2.
  ChartBench wrapping("b", {117700, 50000, 220000, 40200});
  wrapping.program.charts.BarPatternCounter = 17;
  wrapping.Run();
  EXPECT_EQ(wrapping.program.charts.BarPatternCounter, 3);
  EXPECT_EQ(wrapping.program.charts.layer.FillPatternNumber(), 2);
}

TEST(ChartScreenTest, AfterAKeyTheChartScreenComesBackInTextMode) {
  ChartBench bench("k ", {117700, 50000, 0, 0});
  bench.Run();
  EXPECT_EQ(bench.platform.VideoMode(), Platform::kTextMode);
  EXPECT_EQ(bench.Row(3, 27, 53), "G R A F I K P R O G R A M M");
  EXPECT_EQ(bench.program.ChartValues[1], 117700);
}

TEST(ChartScreenTest, PieChartWithOneValueIsAFullDiscAndHasItsLegend) {
  ChartBench bench("k", {100000, 0, 0, 0}, "<7> HYPOTH.TILG", {"Zinsen", "Kapital", "", ""});
  bench.Run();
  const GraphicsFrame& f = bench.frame();
  EXPECT_EQ(f.Pixel(320, 70), 15);
  EXPECT_EQ(CountColour(f, 15, 318, 75, 322, 235), 0);  // no radius line
  EXPECT_GT(CountColour(f, 1, 200, 120, 440, 360), 5000);
  // Legend boxes from x = 1 to 26 ending at y = 100 · i, for the N = 2 entries only.
  EXPECT_EQ(f.Pixel(1, 100), 15);
  EXPECT_EQ(f.Pixel(26, 175), 15);
  EXPECT_EQ(f.Pixel(1, 300), 0);
  EXPECT_GT(CountColour(f, 7, 30, 80, 150, 125), 30);  // "Zinsen" and its value
}

TEST(ChartScreenTest, PieSlicesShareTheDiscByValue) {
  ChartBench bench("k", {1000, 1000, 1000, 1000});
  bench.Run();
  const int probes[4][2] = {{260, 180}, {260, 300}, {380, 300}, {380, 180}};
  for (int i = 0; i < 4; ++i) {
    const int x = probes[i][0], y = probes[i][1];
    EXPECT_GT(CountColour(bench.frame(), i + 1, x - 30, y - 30, x + 30, y + 30), 20) << "slice " << i + 1;
  }
}

// Every text a chart draws is kept beside the pixels, in drawing order, with its colour, its
// justification and where its strokes stand.
TEST(ChartScreenTest, TheChartsKeepTheirTextsBesideThePixels) {
  struct Expected {
    const char* text;
    int colour, anchor_x, base_line;
  };
  struct Case {
    const char* keys;
    std::vector<Expected> texts;
  } cases[] = {
      {"b",
       {{"<5> KOSTENPLAN", 0, 320, 70}, {"<5> KOSTENPLAN", 14, 314, 64}, {"Kaufpr/Erwerbskst.", 7, 135, 350},
        {" 117700", 7, 135, 370}, {"Erschlie\xE1ungskst.", 7, 260, 350}, {" 50000", 7, 260, 370},
        {"Baukosten", 7, 385, 350}, {" 220000", 7, 385, 370}, {"Au\xE1\x65nanl/Nebenkst.", 7, 510, 350},
        {" 40200", 7, 510, 370}}},
      {"k",
       {{"<5> KOSTENPLAN", 7, 320, 40}, {"Kaufpr/Erwerbskst.", 7, 90, 100}, {" 117700", 7, 90, 120},
        {"Erschlie\xE1ungskst.", 7, 90, 200}, {" 50000", 7, 90, 220}, {"Baukosten", 7, 90, 300},
        {" 220000", 7, 90, 320}, {"Au\xE1\x65nanl/Nebenkst.", 7, 90, 400}, {" 40200", 7, 90, 420}}},
  };
  for (const auto& c : cases) {
    ChartBench bench(c.keys, {117700, 50000, 220000, 40200});
    bench.Run();
    const auto& texts = bench.frame().Texts();
    ASSERT_EQ(texts.size(), c.texts.size()) << c.keys;
    for (size_t i = 0; i < texts.size(); ++i) {
      const FrameText& got = texts[i];
      const Expected& want = c.texts[i];
      EXPECT_EQ(got.text, want.text) << c.keys << i;
      EXPECT_EQ(got.colour, want.colour) << got.text;
      EXPECT_EQ(got.justify, 1) << got.text;
      EXPECT_EQ(got.anchor_x, want.anchor_x) << got.text;
      EXPECT_EQ(got.base_line, want.base_line) << got.text;
      // The strokes stand around the anchor, and the text reaches above its base line.
      EXPECT_LE(got.left, got.anchor_x) << got.text;
      EXPECT_GE(got.right, got.anchor_x) << got.text;
      EXPECT_NEAR((got.left + got.right) / 2.0, got.anchor_x, 2) << got.text;
      EXPECT_GT(got.height, 0) << got.text;
    }
  }
}

// The fill on the finished charts of the sample cases, whose text, patterns, slices and bars
// leave areas of every shape (with holes, narrow necks, one-pixel gaps): filled from a fine grid
// of points with the outline colours as border, each area comes out as the first fill painted it,
// with a plain colour and with a tile that holds the border colour. An area is compared once, from
// the first point found in it.
TEST(ChartScreenTest, FillPaintsTheAreasAsTheReferenceFillDoes) {
  struct Case {
    const char* keys;
    std::array<int32_t, 4> values;
  } cases[] = {
      {"b", {117700, 50000, 220000, 40200}},  // the cost plan's example
      {"k", {117700, 50000, 220000, 40200}},
      {"b", {26178, 23822, 9000, 500}},  // building savings
      {"k", {166650, 40000, 0, 0}},      // a repayment plan
  };
  for (const auto& c : cases) {
    ChartBench bench(c.keys, c.values);
    bench.Run();
    const std::string tile_bytes =
        GraphicsLayer::PatternTileFor(Platform::kGraphicsMode, bench.program.charts.layer.FillPatternRows(11), 15);
    int seed = 0;
    for (int border : {7, 15}) {
      std::vector<bool> compared(bench.frame().Pixels().size(), false);
      for (int y = 4; y < GraphicsFrame::kHeight; y += 8) {
        for (int x = 4; x < GraphicsFrame::kWidth; x += 8) {
          if (compared[static_cast<size_t>(y) * GraphicsFrame::kWidth + x]) continue;
          const PlanarTile tile = ++seed % 2 ? PlanarTile{} : PlanarTile{tile_bytes, 4};
          GraphicsFrame expected = bench.frame();
          test_support::ReferenceFill(expected, x, y, tile, 4, border);
          GraphicsFrame filled = bench.frame();
          GraphicsCanvas(filled).Fill(x, y, tile, 4, border);
          ASSERT_EQ(filled.Pixels(), expected.Pixels()) << c.keys << c.values[0] << " from " << x << "," << y;
          // The area is what two plain fills in different colours paint differently.
          GraphicsFrame in_black = bench.frame(), in_white = bench.frame();
          GraphicsCanvas(in_black).Fill(x, y, PlanarTile{}, 0, border);
          GraphicsCanvas(in_white).Fill(x, y, PlanarTile{}, border == 15 ? 14 : 15, border);
          for (size_t i = 0; i < compared.size(); ++i) {
            if (in_black.Pixels()[i] != in_white.Pixels()[i]) compared[i] = true;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvorati
