#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvorati {

// The end of the run of bytes equal to line[x] from x on (x < width). Most runs end within eight
// bytes; the pictures' long plain stretches are then gone through thirty-two bytes at a time
// where the processor has the vector instructions for it, else eight at a time.
inline int PlainRunEnd(const uint8_t* line, int x, int width) {
  const uint8_t value = line[x];
  const uint64_t eight = 0x0101010101010101ull * value;
  int end = x + 1;
  if (end + 8 <= width) {
    uint64_t word;
    std::memcpy(&word, line + end, 8);
    if (const uint64_t differ = word ^ eight; differ != 0) return end + __builtin_ctzll(differ) / 8;
    end += 8;
  }
#if defined(__SSE2__)
  const __m128i all = _mm_set1_epi8(static_cast<char>(value));
  for (; end + 32 <= width; end += 32) {
    const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + end)), all);
    const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + end + 16)), all);
    if (_mm_movemask_epi8(_mm_and_si128(a, b)) != 0xFFFF) {
      const unsigned same =
          static_cast<unsigned>(_mm_movemask_epi8(a)) | static_cast<unsigned>(_mm_movemask_epi8(b)) << 16;
      return end + __builtin_ctz(~same);
    }
  }
#endif
  for (; end + 8 <= width; end += 8) {
    uint64_t word;
    std::memcpy(&word, line + end, 8);
    if (const uint64_t differ = word ^ eight; differ != 0) return end + __builtin_ctzll(differ) / 8;
  }
  while (end < width && line[end] == value) ++end;
  return end;
}

}  // namespace kelvorati
