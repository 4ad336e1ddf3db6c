#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/key.h"

namespace kelvorati {

// One step of a headless key script.
struct ScriptItem {
  enum class Kind { Key, Screen, Attrs, Tick, Png, Ms };
  Kind kind = Kind::Key;
  Key key{};
  int seconds = 0;       // Tick
  std::string path;      // Png
  int milliseconds = 0;  // Ms
};

// Parses a key script: every character is one key press (UTF-8, mapped to CP437), braces name the
// other keys ({Enter}, {F1}, …) and the commands {screen}, {attrs}, {tick N} (N seconds pass),
// {ms N} (N milliseconds pass) and {png FILE};
// {{} is a literal brace. Line ends in the text are not keys. Throws std::invalid_argument on an
// unknown or unterminated name.
std::vector<ScriptItem> ParseKeyScript(std::string_view utf8);

}  // namespace kelvorati
