#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "frontends/script/key_script.h"
#include "machine/platform.h"

namespace kelvorati {

// Raised when no window can be opened: no display, or a program built without the window.
class NoWindow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window front end: the display in a desktop window as a VGA showed it, the tones through the
// sound card. Without a script the keys come from the keyboard and the clock is the system's; with
// one, the script gives both (as headless, {screen} and {attrs} to out) and {png FILE} writes the
// window's own pixels.
std::unique_ptr<Platform> MakeWindowPlatform(std::optional<KeyScript> script,
                                             DateTime clock_start, std::ostream& out);

}  // namespace kelvorati
