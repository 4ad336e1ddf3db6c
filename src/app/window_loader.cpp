#include "app/window_loader.h"

#include "base/message_catalogue.h"
#include "base/program_files.h"
#include "frontends/window/window_front_end.h"

namespace kelvorati {

std::unique_ptr<Platform> LoadWindowPlatform(std::optional<KeyScript> script,
                                             DateTime clock_start, std::ostream& out) {
  using MakeWindow = std::unique_ptr<Platform> (*)(std::optional<KeyScript>, DateTime, std::ostream&);
  MakeWindow make = nullptr;
  try {
    make = ModuleFunction<MakeWindow>("window", "kelvorati_window_platform_maker");
  } catch (const MissingModule& missing) {
#ifdef KELVORATI_WINDOW_BUILT
    throw NoWindow(Fill(Tr("this KELVORATI has no window: %1"), {missing.what()}));
#else
    throw NoWindow(Tr("this KELVORATI was built without the window (it needs SDL2, Debian package libsdl2-dev)"));
#endif
  }
  return make(std::move(script), clock_start, out);
}

}  // namespace kelvorati
