// The window module's one entry: the program opens its window through it (app/window_loader.h).
#include "frontends/window/window_front_end.h"

extern "C" __attribute__((visibility("default"))) std::unique_ptr<kelvorati::Platform>
kelvorati_make_window_platform(std::optional<kelvorati::KeyScript> script,
                               kelvorati::DateTime clock_start, std::ostream& out) {
  return kelvorati::MakeWindowPlatform(std::move(script), clock_start, out);
}
