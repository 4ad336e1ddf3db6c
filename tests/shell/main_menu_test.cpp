#include <gtest/gtest.h>

#include <string>

#include "support/headless_run.h"

namespace kelvorati {
namespace {

using testing::HeadlessRun;

constexpr uint8_t kBar = 0x30;       // black on cyan
constexpr uint8_t kItem = 0x1E;      // yellow on blue

// Which calculation's screen is showing: the "<k>" its title carries in the header.
std::string ShownCalculation(const HeadlessRun& run) {
  for (int row = 1; row <= 5; ++row) {
    std::string line = run.Row(row);
    auto at = line.find('<');
    if (at != std::string::npos && at + 2 < line.size() && line[at + 2] == '>') return line.substr(at, 3);
  }
  return "";
}

int BarRow(const HeadlessRun& run) {
  int found = 0;
  for (int row = 12; row <= 21; ++row) {
    if (run.Attr(row, 4) == kBar) {
      EXPECT_EQ(found, 0) << "two bars";
      found = row;
    } else {
      EXPECT_EQ(run.Attr(row, 4), kItem) << row;
    }
  }
  return found;
}

TEST(MainMenu, ShowsTheMenuWithTheBarOnItemOneAndNoDateOrClock) {
  HeadlessRun run("{tick 3}");
  EXPECT_EQ(run.Row(12, 4, 37), "*<1> HAUSKAUF ODER MIETE ?        ");
  EXPECT_EQ(run.Row(14, 4, 37), "*<3> WERTERMITTLUNG               ");
  EXPECT_EQ(run.Row(17, 4, 37), " <6> BAUSPAREN I                  ");
  EXPECT_EQ(run.Row(18, 41, 74), " <Q> QUIT - ENDE KELVORATI 4.0    ");
  EXPECT_EQ(BarRow(run), 12);
  EXPECT_EQ(run.Row(2, 4, 75), std::string(72, ' '));
  EXPECT_EQ(run.text().CursorRow(), 23);
  EXPECT_EQ(run.text().CursorCol(), 11);
}

struct MenuCase {
  const char* keys;
  const char* calculation;
  int beeps;
};

TEST(MainMenu, KeysLeadToTheirCalculation) {
  const MenuCase cases[] = {
      {"{Enter}", "<1>", 0},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "<0>", 1},
      {"{Up}{Enter}", "<1>", 1},
      {"{Down}{Down}{Down}{Down}{Down}{Down}3", "<3>", 0},
      {"{Down}{Up}{Down}{Enter}", "<2>", 0},
      {"9", "<9>", 0},
      {"0", "<0>", 0},
      {"x{F1}{PgDn}5", "<5>", 0},
  };
  for (const MenuCase& c : cases) {
    HeadlessRun run(c.keys);
    EXPECT_EQ(ShownCalculation(run), c.calculation) << c.keys;
    ASSERT_EQ(run.platform->Tones().size(), static_cast<size_t>(c.beeps)) << c.keys;
    for (const auto& tone : run.platform->Tones()) {
      EXPECT_EQ(tone.frequency_hz, 2000);
      EXPECT_EQ(tone.duration_ticks, 1);
    }
  }
}

TEST(MainMenu, BarStopsAtBothEnds) {
  HeadlessRun bottom("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}");
  EXPECT_EQ(BarRow(bottom), 21);
  EXPECT_EQ(bottom.platform->Tones().size(), 2u);
  EXPECT_EQ(bottom.Row(21, 4, 37), " <0> HYPOTHEKENTILGUNGSDAUER      ");
  HeadlessRun top("{Down}{Up}{Up}");
  EXPECT_EQ(BarRow(top), 12);
  EXPECT_EQ(top.platform->Tones().size(), 1u);
}

TEST(MainMenu, ComingBackFromACalculationPutsTheBarOnItemOne) {
  HeadlessRun run("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}M");
  EXPECT_EQ(BarRow(run), 12);
  EXPECT_EQ(run.Row(12, 4, 37), "*<1> HAUSKAUF ODER MIETE ?        ");
}

TEST(MainMenu, QuitInEitherCaseClearsTheScreenToBlue) {
  for (const char* keys : {"q1", "Q1"}) {
    HeadlessRun run(keys);
    for (int row : {1, 12, 25}) {
      EXPECT_EQ(run.Row(row), std::string(80, ' ')) << keys;
      EXPECT_EQ(run.Attr(row, 40), 0x1E) << keys;
    }
    EXPECT_FALSE(run.platform->ScriptUsedUp()) << "the key after Q must not be read";
  }
}

TEST(MainMenu, InformationLettersActInBothCases) {
  for (const char* letter : {"I", "S", "F", "C", "M"}) {
    std::string lower(1, static_cast<char>(letter[0] - 'A' + 'a'));
    HeadlessRun upper_run(letter);
    HeadlessRun lower_run(lower);
    EXPECT_NE(upper_run.Row(12, 4, 37), "*<1> HAUSKAUF ODER MIETE ?        ") << letter;
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(upper_run.Row(row), lower_run.Row(row)) << letter << row;
  }
}

}  // namespace
}  // namespace kelvorati
