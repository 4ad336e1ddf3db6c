#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/script/key_script.h"
#include "frontends/script/script_player.h"
#include "machine/platform.h"
#include "display/text_font.h"
#include "display/text_screen_picture.h"
#include "display/vga_renderer.h"

namespace kelvorati {

// The front end of the browser page. The display is drawn on the page's canvas by the VGA
// renderer; keys come from the page's keyboard events, the clock from the browser, tones from Web
// Audio. Every wait hands control back to the browser until a key arrives, the next second of the
// clock begins or the blinking changes phase, so the page is idle while the program waits.
//
// Given a key script (the page's address says #keys=…), it plays that as the headless front end
// does instead: keys and clock from the script, each {screen} and {attrs} written into an element
// of the page, each {png NAME} a picture of the canvas in the page.
class WebPlatform : public Platform {
 public:
  WebPlatform(std::optional<KeyScript> script, DateTime clock_start, std::ostream& out);

  void Refresh() override;
  std::optional<Key> PollKey() override;
  Key WaitForKey() override;
  DateTime Now() override;
  void Tone(int frequency_hz, int duration_ticks) override;

  // The script's last screen, as the headless front end writes it when the keys run out.
  void WriteScreen();

 protected:
  void WaitForInputOrNextSecond() override;

 private:
  // Draws the display on the canvas if it changed or its blinking moved on since the last time.
  void Present();
  void DrawChanges(const IndexedPicture& picture) const;
  void DrawRect(const IndexedPicture& picture, const PixelRect& rect) const;
  std::optional<Key> TakeBrowserKey();
  int64_t ElapsedMs() const;

  TextFont font_;
  IndexedPicture picture_;          // what the canvas shows in graphics mode
  TextScreenPicture text_picture_;  // and in text mode
  double start_ms_ = 0;
  std::optional<ScriptPlayer> player_;
  std::optional<PictureState> drawn_;  // what the canvas shows; none before the first picture
  double last_yield_ms_ = 0;
};

}  // namespace kelvorati
