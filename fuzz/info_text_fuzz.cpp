// The information-text viewer: any bytes as a text file, laid out at a few widths and then shown
// and paged through with keys taken from the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "fuzz_scratch.h"
#include "lesen/lesen.h"
#include "frontends/headless/headless_platform.h"

namespace {

// The viewer's keys and a few it must ignore.
constexpr kelvorati::Key kViewerKeys[] = {
    kelvorati::keys::Down,  kelvorati::keys::Up,    kelvorati::keys::PgDn, kelvorati::keys::PgUp,
    kelvorati::keys::Home,  kelvorati::keys::End,   kelvorati::keys::Left, kelvorati::keys::Right,
    kelvorati::keys::Enter, kelvorati::keys::Tab,   kelvorati::keys::F(1), kelvorati::Key{'x', 0},
    kelvorati::keys::Esc,   kelvorati::Key{'q', 0},
};
constexpr size_t kKeyBytes = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kelvorati;
  const auto& dir = fuzz::ScratchDirectory("info_text_fuzz");
  const size_t key_bytes = size < kKeyBytes ? size : kKeyBytes;
  KeyScript script;
  for (size_t i = 0; i < key_bytes; ++i) {
    script.items.push_back({ScriptItem::Kind::Key, kViewerKeys[data[i] % std::size(kViewerKeys)], 0});
  }
  const uint8_t* text = data + key_bytes;
  const size_t text_size = size - key_bytes;
  for (int width : {1, 7, 78, 80}) {
    const TextLayout layout =
        LayOutText(std::string_view(reinterpret_cast<const char*>(text), text_size), width);
    if (layout.rows.size() != layout.line_of_row.size()) __builtin_trap();
    for (const auto& row : layout.rows) {
      if (row.size() > static_cast<size_t>(width)) __builtin_trap();
    }
  }
  fuzz::WriteFile(dir / "FUZZ.TXT", text, text_size);
  std::ostringstream sink;
  HeadlessPlatform platform(std::move(script), DateTime{1993, 3, 5, 9, 41, 7}, sink);
  try {
    RunLesen(platform, "FUZZ.TXT");
  } catch (const EndOfInput&) {
  }
  return 0;
}
