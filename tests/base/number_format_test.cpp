#include "base/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvorati {
namespace {

struct PlainCase {
  double value;
  const char* text;
};

TEST(NumberFormat, PlainFormatShowsTheValueHeldInMemory) {
  const PlainCase cases[] = {
      {0.0, " 0 "},
      {-0.0, " 0 "},
      {8.25f, " 8.25 "},
      {6.8f, " 6.800000190734863 "},  // the single as stored, not the typed 6.8
      {6.8, " 6.8 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {1000.0, " 1000 "},
      {-1234.5, "-1234.5 "},
      {1993.0, " 1993 "},
      {570905.0625f, " 570905.0625 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {1e20, " 1E+20 "},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlain(c.value), c.text) << c.value;
}

struct MaskCase {
  double value;
  const char* mask;
  const char* text;
};

TEST(NumberFormat, MaskRoundsRightAlignsAndOverflows) {
  const MaskCase cases[] = {
      {570905.0625f, "########.##", "  570905.06"},  // rounds the stored binary value
      {376881.73f, "########.##", "  376881.72"},  // stored as 376881.71875
      {-5684.125, "########.##", "   -5684.13"},   // an exact half goes away from zero
      {5684.125, "########.##", "    5684.13"},
      {0.125, "####.##", "   0.13"},
      {2.675, "####.##", "   2.67"},              // 2.675 is stored just below the half
      {0.5, "####.##", "   0.50"},                // one 0 before the point below 1
      {-0.5, "####.##", "  -0.50"},
      {0.0, "####.##", "   0.00"},
      {-0.001, "####.##", "   0.00"},             // rounds to zero: no sign
      {0.3, "##", " 0"},
      {291972.6, "#########", "   291973"},
      {99.995, "####.##", " 100.00"},             // just above the half once stored
      {9999.995, "####.##", "%10000.00"},         // the rounding carry makes it too wide
      {99999.5, "####.##", "%99999.50"},
      {-1234.5, "####.##", "%-1234.50"},          // the minus sign takes a position
      {123.0, "##", "%123"},
      {7.0, "##", " 7"},
      {30.0, "##", "30"},
      {6.0, "## ", " 6 "},                        // characters outside the digits stay
      {-0.5, "#.##", "-.50"},                     // no room left for the 0
      {0.5, "##", " 1"},                          // whole-number masks round halves away too
      {-2.5, "#########", "       -3"},
      {-0.0, "####.##", "   0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
  }
}

TEST(NumberFormat, MaskWithinRoomShortensOnlyWhatWouldRunOverIt) {
  const struct {
    double value;
    const char* mask;
    std::size_t room;
    const char* text;
  } cases[] = {
      {291972.6, "#########", 16, "   291973"},                   // fits the mask
      {123456789012345.0, "#########", 16, "%123456789012345"},  // too wide, but the room holds it
      {5.3596265e23, "#########", 16, "%5.359627E+23"},           // seven significant digits
      {1e20, "#########", 16, "%1E+20"},
      {-1.5774472359273e38, "########.##", 43, "%-1.577447E+38"},
      {-0x1p126, "########.##", 43, "%-85070591730234615865843651857942052864.00"},  // just fits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMaskWithin(c.value, c.mask, c.room), c.text) << c.value << " in " << c.room;
  }
}

TEST(NumberFormat, PlainShortestShowsTheDigitsOfTheSingle) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {10.3f, " 10.3 "}, {6.8f, " 6.8 "}, {0.0f, " 0 "}, {2.5f, " 2.5 "}, {1e-7f, " 1E-07 "}, {0.25f, " .25 "},
      {123456789.0f, " 123456792 "},  // what single precision holds of it
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlainShortest(c.value), c.text) << c.value;
}

TEST(NumberFormat, ParseReadsDigitsAndOnePointUpToTheFirstMisfit) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},         {"1000", 1000}, {"8.25", 8.25}, {".5", 0.5},  {"5.", 5},
      {"1.2.3", 1.2},  {"12a3", 12},   {"abc", 0},     {".", 0},     {"        5", 5}, {"1 2", 1},
      {"-5", 0},       {"300000", 300000},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kelvorati
