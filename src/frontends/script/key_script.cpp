/*
 * Turns script text into a flat list of steps in one pass from left to right. ParseKeyScript
 * handles plain characters itself and hands the text between braces to ParseName, which tries key
 * names, then function keys, then commands. Bad input throws, so a caller never gets half a
 * script.
 */
#include "frontends/script/key_script.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "base/cp437.h"
#include "base/message_catalogue.h"

namespace kelvorati {
namespace {

struct NamedKey {
  const char* name;
  Key key;
};

const NamedKey kNamedKeys[] = {
    {"enter", keys::Enter}, {"esc", keys::Esc},   {"up", keys::Up},     {"down", keys::Down},
    {"left", keys::Left},   {"right", keys::Right}, {"home", keys::Home}, {"end", keys::End},
    {"ins", keys::Ins},     {"del", keys::Del},   {"bksp", keys::Backspace}, {"tab", keys::Tab},
    {"pgup", keys::PgUp},   {"pgdn", keys::PgDn},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, so bytes above 127 must arrive as unsigned
  // char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// A count of up to nine digits, so that it fits an int.
std::optional<int> Count(const std::string& digits) {
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  return std::stoi(digits);
}

ScriptItem KeyItem(Key key) { return ScriptItem{ScriptItem::Kind::Key, key, 0}; }

ScriptItem ParseName(std::string_view name, std::vector<std::string>& paths) {
  const std::string lower = Lower(name);
  for (const NamedKey& named : kNamedKeys) {
    if (lower == named.name) return KeyItem(named.key);
  }
  if (lower.size() >= 2 && lower[0] == 'f') {
    // A number outside 1 to 10, as in {F12}, falls through to the throw at the end.
    if (auto n = Count(lower.substr(1)); n && *n >= 1 && *n <= 10) return KeyItem(keys::F(*n));
  }
  if (lower == "screen") return ScriptItem{ScriptItem::Kind::Screen, {}, 0};
  if (lower == "attrs") return ScriptItem{ScriptItem::Kind::Attrs, {}, 0};
  if (lower.rfind("tick ", 0) == 0) {
    // Anything but one to nine digits, such as {tick -1}, also ends at the throw.
    if (auto count = Count(lower.substr(5))) {
      return ScriptItem{ScriptItem::Kind::Tick, {}, static_cast<uint32_t>(*count)};
    }
  }
  if (lower.rfind("ms ", 0) == 0) {
    if (auto count = Count(lower.substr(3))) {
      return ScriptItem{ScriptItem::Kind::Ms, {}, static_cast<uint32_t>(*count)};
    }
  }
  if (lower.rfind("png ", 0) == 0 && name.size() > 4) {
    // Taken from name, not lower, so the file name keeps its case; both have the same length, so
    // the offset fits.
    paths.emplace_back(name.substr(4));
    return ScriptItem{ScriptItem::Kind::Png, {}, static_cast<uint32_t>(paths.size() - 1)};
  }
  throw std::invalid_argument(Fill(Tr("unknown key name in the key script: {%1}"), {std::string(name)}));
}

}  // namespace

KeyScript ParseKeyScript(std::string_view utf8) {
  KeyScript script;
  std::vector<ScriptItem>& items = script.items;
  // Every step takes at least one byte of the text: one allocation holds them all.
  items.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    if (utf8[pos] == '\n' || utf8[pos] == '\r') {
      ++pos;
      continue;
    }
    // Must be tested before the general brace case, which would read the second brace as an
    // unknown key name.
    if (utf8.compare(pos, 3, "{{}") == 0) {
      items.push_back(KeyItem(Key{'{', 0}));
      pos += 3;
      continue;
    }
    if (utf8[pos] == '{') {
      // The first closing brace ends the name, so a file name cannot contain one.
      size_t close = utf8.find('}', pos);
      if (close == std::string_view::npos)
        throw std::invalid_argument(Tr("unterminated { in the key script"));
      items.push_back(ParseName(utf8.substr(pos + 1, close - pos - 1), script.paths));
      pos = close + 1;
      continue;
    }
    // The loop has no increment of its own and relies on this call to move pos past the character.
    char32_t ch = cp437::DecodeUtf8(utf8, pos);
    // Control characters skip the CP437 lookup and keep their value: a tab in the text becomes
    // code 9.
    auto code = ch < 32 ? std::optional<uint8_t>(static_cast<uint8_t>(ch)) : cp437::FromUnicode(ch);
    if (!code) throw std::invalid_argument(Tr("a character in the key script has no CP437 code"));
    items.push_back(KeyItem(Key{*code, 0}));
  }
  return script;
}

}  // namespace kelvorati
