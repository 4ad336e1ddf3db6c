// Built in place of the window front end where SDL2 was not found or the window was switched off.
#include "platform/window/window_front_end.h"

namespace kelvorati {

std::unique_ptr<Platform> MakeWindowPlatform(std::optional<KeyScript>, DateTime,
                                             std::ostream&) {
  throw NoWindow("this KELVORATI was built without the window (it needs SDL2, Debian package libsdl2-dev)");
}

}  // namespace kelvorati
