#pragma once

#include <cstdint>
#include <vector>

namespace kelvorati {

// The PC speaker's timer: 18.2 ticks a second (1193182 Hz / 65536).
inline constexpr double kTimerTicksPerSecond = 1193182.0 / 65536.0;

// The speaker's tone as 16-bit samples: a square wave of frequency_hz for duration_ticks timer
// ticks, its first and last fade_ms faded in and out so that it starts and stops without a click.
// A frequency the speaker could not give (under 37 Hz) or one above half the sample rate is a
// pause of the same length; no ticks give no samples.
std::vector<int16_t> SquareWave(int frequency_hz, int duration_ticks, int sample_rate_hz, int16_t amplitude,
                                int fade_ms);

}  // namespace kelvorati
