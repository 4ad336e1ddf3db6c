#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/key.h"

namespace kelvorati {

// One step of a headless key script. A key file of megabytes is millions of steps, so a step
// holds no text of its own: a {png FILE} names its file by number in the script's list.
struct ScriptItem {
  enum class Kind : uint8_t { Key, Screen, Attrs, Tick, Png, Ms };
  Kind kind = Kind::Key;
  Key key{};
  uint32_t value = 0;  // Tick: seconds; Ms: milliseconds; Png: the number of its file name
};

// A parsed key script: its steps in order, and the file names of its {png FILE} steps.
struct KeyScript {
  std::vector<ScriptItem> items;
  std::vector<std::string> paths;
  const std::string& PathOf(const ScriptItem& item) const { return paths.at(item.value); }
};

// Parses a key script: every character is one key press (UTF-8, mapped to CP437), braces name the
// other keys ({Enter}, {F1}, …) and the commands {screen}, {attrs}, {tick N} (N seconds pass),
// {ms N} (N milliseconds pass) and {png FILE};
// {{} is a literal brace. Line ends in the text are not keys. Throws std::invalid_argument on an
// unknown or unterminated name.
KeyScript ParseKeyScript(std::string_view utf8);

}  // namespace kelvorati
