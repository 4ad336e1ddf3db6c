#include "frontends/script/script_player.h"

#include "base/dos_error.h"
#include "display/screen_dump.h"

namespace kelvorati {

ScriptPlayer::ScriptPlayer(std::vector<ScriptItem> script, DateTime clock_start, std::ostream& out,
                           const TextDisplay& text, PictureWriter write_picture)
    : script_(script.begin(), script.end()),
      start_ms_(ToEpochSeconds(clock_start) * 1000),
      clock_ms_(start_ms_),
      out_(out),
      text_(text),
      write_picture_(std::move(write_picture)) {}

void ScriptPlayer::WriteScreen() {
  out_ << ScreenDump(text_) << std::flush;
}

bool ScriptPlayer::RunCommands() {
  while (!script_.empty() && script_.front().kind != ScriptItem::Kind::Key) {
    ScriptItem item = std::move(script_.front());
    script_.pop_front();
    const int64_t second_before = clock_ms_ / 1000;
    switch (item.kind) {
      case ScriptItem::Kind::Screen:
        WriteScreen();
        break;
      case ScriptItem::Kind::Attrs:
        out_ << AttrsDump(text_) << std::flush;
        break;
      case ScriptItem::Kind::Tick:
        clock_ms_ += int64_t{item.seconds} * 1000;
        break;
      case ScriptItem::Kind::Ms:
        clock_ms_ += item.milliseconds;
        break;
      case ScriptItem::Kind::Png:
        write_picture_(item.path);
        break;
      case ScriptItem::Kind::Key:
        break;
    }
    if (clock_ms_ / 1000 != second_before) return true;
  }
  return false;
}

std::optional<Key> ScriptPlayer::PollKey() {
  if (RunCommands()) {
    ticked_ = true;  // the caller's loop gets to see the new second before anything else
    return std::nullopt;
  }
  if (script_.empty()) return std::nullopt;
  Key key = script_.front().key;
  script_.pop_front();
  return key;
}

Key ScriptPlayer::WaitForKey() {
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

void ScriptPlayer::WaitForInputOrNextSecond() {
  if (ticked_) {
    ticked_ = false;
    return;
  }
  // No key will ever come once the script is used up; waiting would never end.
  if (script_.empty()) throw EndOfInput();
}

}  // namespace kelvorati
