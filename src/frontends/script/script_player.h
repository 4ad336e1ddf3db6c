#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "frontends/script/key_script.h"
#include "base/key.h"
#include "display/text_display.h"

namespace kelvorati {

// Plays a key script for a front end: hands out its keys one by one, carries out the commands
// between them ({screen} and {attrs} to a stream, {png FILE} through the front end) and keeps the
// script's clock, which starts at a given time and moves only by {tick N} and {ms N}. Once the
// keys are used up, waiting for one raises EndOfInput: none will ever come.
class ScriptPlayer {
 public:
  using PictureWriter = std::function<void(const std::string& path)>;

  ScriptPlayer(KeyScript script, DateTime clock_start, std::ostream& out,
               const TextDisplay& text, PictureWriter write_picture);

  // The platform's key operations, as the script answers them.
  std::optional<Key> PollKey();
  Key WaitForKey();
  void WaitForInputOrNextSecond();

  DateTime Now() const { return FromEpochSeconds(clock_ms_ / 1000); }
  // Time the script has let pass since it began.
  int64_t ElapsedMs() const { return clock_ms_ - start_ms_; }
  bool UsedUp() const { return next_ == script_.items.size(); }
  void WriteScreen();

 private:
  // Carries out the commands at the front of the script; returns true if a new second began.
  bool RunCommands();

  // The steps stay where the parser put them; the player only moves past them.
  KeyScript script_;
  size_t next_ = 0;
  int64_t start_ms_;
  int64_t clock_ms_;
  std::ostream& out_;
  const TextDisplay& text_;
  PictureWriter write_picture_;
  bool ticked_ = false;
};

}  // namespace kelvorati
