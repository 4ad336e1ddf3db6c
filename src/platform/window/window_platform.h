#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/script_player.h"
#include "platform/platform.h"
#include "platform/text_font.h"
#include "platform/vga_renderer.h"
#include "platform/wall_clock.h"

namespace kelvorati {

// The display in a desktop window (SDL2): the text screen in 9 × 16 cells, the charts' 640 × 480
// frame pixel for pixel, both enlarged by a whole factor that fits the window and centred in it;
// the tones as square waves through the sound card. See MakeWindowPlatform for the two ways of
// driving it. Throws NoWindow when SDL cannot open a window.
class WindowPlatform : public Platform {
 public:
  WindowPlatform(std::optional<KeyScript> script, DateTime clock_start, std::ostream& out);
  ~WindowPlatform() override;

  void Refresh() override;
  std::optional<Key> PollKey() override;
  Key WaitForKey() override;
  DateTime Now() override;
  void Tone(int frequency_hz, int duration_ticks) override;

  // The window's pixels as it shows them now, as a PNG picture of its size.
  void WritePng(const std::string& path);

 protected:
  void WaitForInputOrNextSecond() override;

 private:
  struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // What the picture in the window was drawn from; drawing again is needed only when it differs.
  struct Shown {
    PictureState picture;
    int width = 0;
    int height = 0;
    bool operator==(const Shown&) const = default;
  };

  // The window, its renderer and its two textures; NoWindow when SDL cannot make them.
  void OpenWindow();
  // Destroys them, the textures first and the window last, and leaves SDL.
  void CloseWindow();
  void SetIcon();
  void OpenAudio();
  // Handles the events there are, waiting up to timeout_ms for the first (0: not at all, −1: as
  // long as it takes).
  void HandleEvents(int timeout_ms);
  void Handle(const SDL_Event& event);
  void ThrowIfClosed() const;
  std::optional<Key> NextKey();
  Shown WhatToShow() const;
  void Present();
  void Draw(const Shown& what);
  int64_t ElapsedMs() const;
  int MsUntilNextSecond() const;
  // Whether the window is minimised or hidden, and so not worth drawing.
  bool Unseen() const;
  // Milliseconds until a blink changes what the user sees, or −1.
  int MsUntilBlinkShows() const;

  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> text_texture_;
  std::unique_ptr<SDL_Texture, SdlDeleter> graphics_texture_;
  std::vector<uint32_t> argb_;
  SDL_AudioDeviceID audio_ = 0;
  int audio_rate_hz_ = 0;
  TextFont font_;
  std::optional<ScriptPlayer> player_;
  std::deque<Key> keys_;
  bool closed_ = false;
  bool redraw_ = true;
  Shown shown_;
  uint64_t start_ms_ = 0;
  // The date, the time and the wake-up for the next second all from the one clock.
  WallClock clock_;
};

}  // namespace kelvorati
