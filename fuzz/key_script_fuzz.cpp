// The key-script parser (--keys, --keys-file, the page's keys): any text is a script or refused
// with std::invalid_argument, and every {png FILE} of a script names a file of its list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "frontends/script/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const KeyScript script = ParseKeyScript(text);
    // Every step takes a byte of the text at least.
    if (script.items.size() > size) std::abort();
    for (const ScriptItem& item : script.items) {
      if (item.kind == ScriptItem::Kind::Png && script.PathOf(item).empty()) std::abort();
    }
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
