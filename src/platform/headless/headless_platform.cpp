#include "platform/headless/headless_platform.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/headless/png_writer.h"

namespace kelvorati {

std::string ScreenDump(const TextDisplay& text) {
  std::string out = "--- screen\n";
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    for (int col = 1; col <= TextDisplay::kCols; ++col) cp437::AppendUtf8(out, cp437::ToUnicode(text.CharAt(row, col)));
    out += '\n';
  }
  return out;
}

std::string AttrsDump(const TextDisplay& text) {
  std::string out = "--- attrs\n";
  char hex[3];
  for (int row = 1; row <= TextDisplay::kRows; ++row) {
    for (int col = 1; col <= TextDisplay::kCols; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", text.AttrAt(row, col));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptItem> script, DateTime clock_start, std::ostream& out)
    : script_(script.begin(), script.end()), clock_seconds_(ToEpochSeconds(clock_start)), out_(out) {}

void HeadlessPlatform::WriteScreen() { out_ << ScreenDump(Text()) << std::flush; }

bool HeadlessPlatform::RunCommands() {
  while (!script_.empty() && script_.front().kind != ScriptItem::Kind::Key) {
    ScriptItem item = std::move(script_.front());
    script_.pop_front();
    switch (item.kind) {
      case ScriptItem::Kind::Screen:
        WriteScreen();
        break;
      case ScriptItem::Kind::Attrs:
        out_ << AttrsDump(Text()) << std::flush;
        break;
      case ScriptItem::Kind::Tick:
        clock_seconds_ += item.seconds;
        if (item.seconds > 0) return true;
        break;
      case ScriptItem::Kind::Png:
        WriteDisplayPng(*this, item.path);
        break;
      case ScriptItem::Kind::Key:
        break;
    }
  }
  return false;
}

std::optional<Key> HeadlessPlatform::PollKey() {
  if (RunCommands()) {
    ticked_ = true;  // the caller's loop gets to see the new second before anything else
    return std::nullopt;
  }
  if (script_.empty()) return std::nullopt;
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

Key HeadlessPlatform::WaitForKey() {
  for (;;) {
    RunCommands();
    if (script_.empty()) throw EndOfInput();
    if (script_.front().kind == ScriptItem::Kind::Key) {
      Key key = script_.front().key;
      script_.pop_front();
      return key;
    }
  }
}

void HeadlessPlatform::WaitForInputOrNextSecond() {
  if (ticked_) {
    ticked_ = false;
    return;
  }
  // No key will ever come once the script is used up; waiting would never end.
  if (script_.empty()) throw EndOfInput();
}

DateTime HeadlessPlatform::Now() { return FromEpochSeconds(clock_seconds_); }

void HeadlessPlatform::Tone(int frequency_hz, int duration_ticks) { tones_.push_back({frequency_hz, duration_ticks}); }

}  // namespace kelvorati
