#pragma once

#include <algorithm>
#include <chrono>

namespace kelvorati::test_support {

// How long `work` takes: the least of a few runs, so a moment in which the machine was busy with
// something else is not counted. Tests compare such figures with each other, never with a fixed
// time, so a slow machine or a sanitizer build does not change the verdict.
template <typename Work>
std::chrono::nanoseconds FastestOf(int runs, Work&& work) {
  auto fastest = std::chrono::nanoseconds::max();
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    fastest = std::min(fastest, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - start));
  }
  return fastest;
}

}  // namespace kelvorati::test_support
