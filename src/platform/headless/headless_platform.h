#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/platform.h"

namespace kelvorati {

// The display as text: a line "--- screen", then 25 lines of 80 characters (CP437 shown as
// Unicode); and the attributes as a line "--- attrs", then 25 lines of 160 hexadecimal digits.
std::string ScreenDump(const TextDisplay& text);
std::string AttrsDump(const TextDisplay& text);

// A front end without a terminal: keys come from a script, the clock moves only when the script
// says so, and screens are written to a stream on request. Deterministic, for tests and scripting.
class HeadlessPlatform : public Platform {
 public:
  struct ToneRecord {
    int frequency_hz;
    int duration_ticks;
  };

  HeadlessPlatform(std::vector<ScriptItem> script, DateTime clock_start, std::ostream& out);

  std::optional<Key> PollKey() override;
  Key WaitForKey() override;
  DateTime Now() override;
  void Tone(int frequency_hz, int duration_ticks) override;

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  bool ScriptUsedUp() const { return script_.empty(); }
  void WriteScreen();

 protected:
  void WaitForInputOrNextSecond() override;

 private:
  // Carries out the commands at the front of the script; returns true if time passed.
  bool RunCommands();

  std::deque<ScriptItem> script_;
  int64_t clock_seconds_;
  std::ostream& out_;
  std::vector<ToneRecord> tones_;
  bool ticked_ = false;
};

}  // namespace kelvorati
