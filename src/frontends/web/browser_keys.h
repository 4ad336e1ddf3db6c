#pragma once

#include <optional>
#include <string_view>

#include "base/key.h"

namespace kelvorati {

// The key press a browser's keydown event stands for, from the event's key value (a character as
// UTF-8, or a name such as "ArrowUp" or "F1") and its Shift key: characters become their CP437
// code, named keys their PC key. Keys the PC keyboard has no code for (modifiers alone, dead keys,
// characters outside CP437) give nothing.
std::optional<Key> KeyFromBrowser(std::string_view key, bool shift);

}  // namespace kelvorati
