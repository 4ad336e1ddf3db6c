#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "base/date_time.h"
#include "frontends/script/key_script.h"
#include "machine/platform.h"

namespace kelvorati {

// The window front end from its module, loaded now (MakeWindowPlatform there says what it is).
// Raises NoWindow when the module is not installed or this KELVORATI was built without it.
std::unique_ptr<Platform> LoadWindowPlatform(std::optional<KeyScript> script,
                                             DateTime clock_start, std::ostream& out);

}  // namespace kelvorati
