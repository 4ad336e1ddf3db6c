#pragma once

#include <ostream>
#include <vector>

#include "frontends/script/key_script.h"
#include "display/screen_dump.h"
#include "frontends/script/script_player.h"
#include "machine/platform.h"

namespace kelvorati {

// A front end without a terminal: keys come from a script, the clock moves only when the script
// says so, and screens are written to a stream on request. Deterministic, for tests and scripting.
class HeadlessPlatform : public Platform {
 public:
  struct ToneRecord {
    int frequency_hz;
    int duration_ticks;
  };

  HeadlessPlatform(KeyScript script, DateTime clock_start, std::ostream& out);

  std::optional<Key> PollKey() override { return player_.PollKey(); }
  Key WaitForKey() override { return player_.WaitForKey(); }
  DateTime Now() override { return player_.Now(); }
  void Tone(int frequency_hz, int duration_ticks) override;

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  bool ScriptUsedUp() const { return player_.UsedUp(); }
  void WriteScreen() { player_.WriteScreen(); }

 protected:
  void WaitForInputOrNextSecond() override { player_.WaitForInputOrNextSecond(); }

 private:
  ScriptPlayer player_;
  std::vector<ToneRecord> tones_;
};

}  // namespace kelvorati
