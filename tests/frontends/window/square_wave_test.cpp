/*
 * Checks the samples that SquareWave returns: their length, pitch and height, the fades at both
 * ends, and the silent or empty result where there is no tone to play. FrequencyOf measures the
 * pitch from the samples alone. The calls pass frequency, ticks, sample rate, a height of 8000 and
 * a fade of 4 ms.
 */
#include "frontends/window/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kelvorati {
namespace {

// Changes of sign in the samples that are not silent, as a frequency.
double FrequencyOf(const std::vector<int16_t>& samples, int rate_hz) {
  int changes = 0, last_sign = 0, first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[i] == 0) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (first < 0) first = i;
    if (last_sign != 0 && sign != last_sign) ++changes;
    last_sign = sign;
    last = i;
  }
  // Two changes make one cycle: 219 changes over 2636 samples at 48000 Hz give about 1994 Hz. For
  // a silent wave first and last both stay -1, so the divisor is 1 and the result 0.
  return changes / 2.0 * rate_hz / (last - first + 1);
}

TEST(SquareWave, TheToneHasItsFrequencyAndItsTicks) {
  struct Case {
    int frequency_hz, ticks, rate_hz;
  };
  for (const Case c :
       {Case{2000, 1, 48000}, Case{3000, 2, 44100}, Case{2000, 3, 22050}, Case{440, 18, 48000}}) {
    const std::vector<int16_t> wave = SquareWave(c.frequency_hz, c.ticks, c.rate_hz, 8000, 4);
    // One tick is 54.9 ms.
    EXPECT_NEAR(wave.size() * 1000.0 / c.rate_hz, c.ticks * 54.925, 0.1) << c.frequency_hz;
    EXPECT_NEAR(FrequencyOf(wave, c.rate_hz), c.frequency_hz, c.frequency_hz * 0.02) << c.frequency_hz;
    EXPECT_EQ(*std::max_element(wave.begin(), wave.end()), 8000);
  }
}

TEST(SquareWave, ItFadesInAndOutInsteadOfClicking) {
  const int rate_hz = 48000;
  const std::vector<int16_t> wave = SquareWave(2000, 2, rate_hz, 8000, 4);
  // 4 ms at 48000 Hz are 192 samples, so index 202, read at the end, lies past the fade.
  const int fade = 4 * rate_hz / 1000;
  EXPECT_EQ(wave.front(), 0);
  EXPECT_EQ(wave.back(), 0);
  for (int i = 0; i < fade; ++i) {
    EXPECT_LT(std::abs(wave[i]), 8000) << i;
    EXPECT_LT(std::abs(wave[wave.size() - 1 - i]), 8000) << i;
  }
  EXPECT_EQ(std::abs(wave[fade + 10]), 8000);
}

TEST(SquareWave, ToneLessTimesAreSilentOrEmpty) {
  EXPECT_TRUE(SquareWave(2000, 0, 48000, 8000, 4).empty());
  EXPECT_TRUE(SquareWave(2000, -3, 48000, 8000, 4).empty());
  // 24001 is just above half the rate of 48000. A pause keeps the length of a tone, so its time
  // still passes.
  for (int frequency_hz : {0, 36, 24001, -2000}) {
    const std::vector<int16_t> pause = SquareWave(frequency_hz, 1, 48000, 8000, 4);
    EXPECT_EQ(pause.size(), SquareWave(2000, 1, 48000, 8000, 4).size()) << frequency_hz;
    EXPECT_TRUE(std::all_of(pause.begin(), pause.end(), [](int16_t s) { return s == 0; })) << frequency_hz;
  }
}

}  // namespace
}  // namespace kelvorati
