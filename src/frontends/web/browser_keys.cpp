#include "frontends/web/browser_keys.h"

#include <algorithm>
#include <iterator>

#include "base/cp437.h"

namespace kelvorati {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", keys::Enter},         {"Escape", keys::Esc},      {"Backspace", keys::Backspace},
    {"Tab", keys::Tab},             {"ArrowUp", keys::Up},      {"ArrowDown", keys::Down},
    {"ArrowLeft", keys::Left},      {"ArrowRight", keys::Right}, {"Home", keys::Home},
    {"End", keys::End},             {"PageUp", keys::PgUp},     {"PageDown", keys::PgDn},
    {"Insert", keys::Ins},          {"Delete", keys::Del},      {"F1", keys::F(1)},
    {"F2", keys::F(2)},             {"F3", keys::F(3)},         {"F4", keys::F(4)},
    {"F5", keys::F(5)},             {"F6", keys::F(6)},         {"F7", keys::F(7)},
    {"F8", keys::F(8)},             {"F9", keys::F(9)},         {"F10", keys::F(10)},
};

// Shift+Tab is the PC's back tab, an extended key of its own.
constexpr Key kBackTab{0, 15};

std::optional<Key> NamedKeyFor(std::string_view key) {
  const auto* found = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                   [&](const NamedKey& named) { return named.name == key; });
  if (found == std::end(kNamedKeys)) return std::nullopt;
  return found->key;
}

// The one character the key value holds, if it is a single character.
std::optional<char32_t> SingleCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  size_t pos = 0;
  const char32_t ch = cp437::DecodeUtf8(key, pos);
  if (pos != key.size()) return std::nullopt;
  return ch;
}

}  // namespace

std::optional<Key> KeyFromBrowser(std::string_view key, bool shift) {
  if (key == "Tab" && shift) return kBackTab;
  if (auto named = NamedKeyFor(key)) return named;
  const auto ch = SingleCharacter(key);
  // Control characters are not typed as key values; code 0 would read as an extended key.
  if (!ch || *ch < 0x20 || *ch == 0x7F) return std::nullopt;
  const auto code = cp437::FromUnicode(*ch);
  if (!code || *code == 0) return std::nullopt;
  return Key{*code, 0};
}

}  // namespace kelvorati
