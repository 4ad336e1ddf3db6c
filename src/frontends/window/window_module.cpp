// The window module's one entry: the program opens its window through it (app/window_loader.h).
#include "frontends/window/window_front_end.h"

using MakeWindow = std::unique_ptr<kelvorati::Platform> (*)(std::optional<kelvorati::KeyScript>, kelvorati::DateTime,
                                                             std::ostream&);

extern "C" __attribute__((visibility("default"))) MakeWindow kelvorati_window_platform_maker() {
  return kelvorati::MakeWindowPlatform;
}
