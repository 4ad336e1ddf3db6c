#pragma once

#include <initializer_list>
#include <string>

namespace kelvorati::test_support {

// Calculation 4 reads every value with its own line entry: each value ends with Enter; values not
// given are left empty, up to `count` entries.
inline std::string Lines(std::initializer_list<const char*> values, size_t count) {
  std::string keys;
  for (const char* value : values) keys += std::string(value) + "{Enter}";
  for (size_t k = values.size(); k < count; ++k) keys += "{Enter}";
  return keys;
}

// Menu key 4, buyer, object and the eleven typed cost items, then the key that leaves the cost
// screen for the burden screen.
inline std::string CostScreen(const char* buyer, const char* object,
                              std::initializer_list<const char*> costs) {
  return "4" + Lines({buyer, object}, 2) + Lines(costs, 11) + "x";
}

// A case checked by hand: transfer tax 8000, total 411000.
inline const std::string kExampleCosts =
    CostScreen("Meier, Hans", "Reihenhaus Köln", {"100000", "20000", "250000", "15000", "15000", "3000"});

// The thirty-two entries of the burden screen in their order, from equity to the running costs.
inline std::string BurdenScreen(std::initializer_list<const char*> values) {
  return Lines(values, 32);
}

// One whole case typed in: a subsidy area of five digits pushes its line's later columns onto
// new lines, the burden comes out negative, the housing benefit of 1000 a year prints as 83.
inline const std::string kFullCase =
    CostScreen(
        "Meier, Hans", "Reihenhaus Köln",
        {"100000", "20000", "250000", "15000", "15000", "3000", "4500", "800", "2000", "1200.5", "350"}) +
    BurdenScreen({"50000",  "10000", "6.5",   "1",    "40000", "200",  "7.3",   "1",
                  "200000", "1500",  "98",    "10",   "50000", "300",  "4.5",   "7",
                  "20000",  "30000", "12345", "1.5",  "20",    "8.5",  "80000", "5",
                  "50",     "12000", "2000",  "1000", "2",     "1000", "1000",  "250"});

}  // namespace kelvorati::test_support
