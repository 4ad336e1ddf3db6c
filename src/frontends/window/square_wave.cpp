/*
 * Builds a tone sample by sample: the length comes from the ticks, each sample's sign from its
 * half period, and a linear ramp scales both ends.
 */
#include "frontends/window/square_wave.h"

#include <algorithm>
#include <cmath>

namespace kelvorati {

std::vector<int16_t> SquareWave(int frequency_hz, int duration_ticks, int sample_rate_hz, int16_t amplitude,
                                int fade_ms) {
  if (duration_ticks <= 0 || sample_rate_hz <= 0) return {};
  const auto count =
      static_cast<int64_t>(std::llround(duration_ticks * sample_rate_hz / kTimerTicksPerSecond));
  std::vector<int16_t> samples(static_cast<size_t>(count), 0);
  // The buffer is already zeroed, so returning it here gives the pause its full length.
  if (frequency_hz < 37 || 2 * int64_t{frequency_hz} > sample_rate_hz) return samples;
  // Capped at half the samples so the two ramps never overlap; 4 ms at 48000 Hz is 192 samples.
  const int64_t fade = std::min<int64_t>(count / 2, int64_t{fade_ms} * sample_rate_hz / 1000);
  for (int64_t i = 0; i < count; ++i) {
    // Half periods counted in whole samples' time, so the wave keeps its frequency exactly on average.
    const bool high = (i * 2 * frequency_hz / sample_rate_hz) % 2 == 0;
    double level = high ? amplitude : -amplitude;
    const int64_t edge = std::min(i, count - 1 - i);
    if (edge < fade) level = level * static_cast<double>(edge) / static_cast<double>(fade);
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(level));
  }
  return samples;
}

}  // namespace kelvorati
