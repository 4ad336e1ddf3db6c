#include "frontends/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "display/screen_dump.h"
#include "display/vga_renderer.h"
#include "frontends/web/browser_keys.h"
#include "machine/text_font_file.h"

namespace kelvorati {
namespace {

// The page's side of these (src/platform/web/page.js) keeps the keys, the canvas and the sound.

// A canvas of width × height whose rectangle at x, y of w × h pixels becomes the RGBA pixels given.
EM_JS(void, DrawOnCanvas, (int width, int height, const uint8_t* rgba, int x, int y, int w, int h), {
  KelvoratiPage.draw(width, height, HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h);
});

// Resolves when a key is there or after timeout_ms (none when negative).
EM_ASYNC_JS(void, WaitForBrowser, (int timeout_ms), {
  await KelvoratiPage.wait(timeout_ms);
});

// The oldest key event not yet taken: its key value into buffer, the result its Shift state
// (0 or 1); -1 when there is none.
EM_JS(int, TakeKeyEvent, (char* buffer, int size), {
  const event = KelvoratiPage.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, buffer, size);
  return event.shift ? 1 : 0;
});

EM_JS(void, BrowserLocalTime, (int* fields), {
  const now = new Date();
  const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(),
                  now.getHours(), now.getMinutes(), now.getSeconds()];
  for (let i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = values[i];
});

EM_JS(int, MsUntilBrowserSecond, (), {
  return 1000 - Date.now() % 1000;
});

EM_JS(void, PlayTone, (int frequency_hz, double seconds), {
  KelvoratiPage.tone(frequency_hz, seconds);
});

EM_JS(void, ShowScreenText, (const char* utf8), {
  KelvoratiPage.screenText(UTF8ToString(utf8));
});

EM_JS(void, WritePicture, (const char* name), {
  KelvoratiPage.picture(UTF8ToString(name));
});

// Long computations refresh the display as they go; the browser shows it only when it gets control
// back, which it does this often.
constexpr double kProgressYield_ms = 100;

// The key value of a browser key event is a short name or one character.
constexpr int kKeyBufferSize = 64;

}  // namespace

WebPlatform::WebPlatform(std::optional<KeyScript> script, DateTime clock_start, std::ostream& out)
    : font_(LoadTextFont(*this)), start_ms_(emscripten_get_now()) {
  if (script) {
    player_.emplace(std::move(*script), clock_start, out, Text(), [this](const std::string& name) {
      Present();
      WritePicture(name.c_str());
    });
  }
  last_yield_ms_ = start_ms_;
  Present();
}

int64_t WebPlatform::ElapsedMs() const {
  if (player_) return player_->ElapsedMs();
  return static_cast<int64_t>(emscripten_get_now() - start_ms_);
}

void WebPlatform::Present() {
  const PictureState now = PictureStateAt(Content(), ElapsedMs());
  if (drawn_ && *drawn_ == now) return;
  const bool mode_changed = !drawn_ || drawn_->mode != now.mode;
  const bool graphics = now.mode == kGraphicsMode;
  if (graphics) {
    IndexedPicture picture = RenderGraphicsFrame(Graphics());
    DrawChanges(picture);
    picture_ = std::move(picture);
    text_picture_.Forget();
  } else {
    // Only the cells that changed go to the canvas: a blinking cursor is one cell, the clock eight.
    if (mode_changed) text_picture_.Forget();
    const IndexedPicture& picture = text_picture_.Picture();
    for (const CellBlock& block : text_picture_.Update(Text(), font_, now.phase)) {
      DrawRect(picture, PixelsOfCells(block));
    }
    picture_ = IndexedPicture{};
  }
  if (!player_ && (mode_changed || (!graphics && drawn_->version != now.version))) {
    // The screen's text beside the picture, for screen readers and for reading the page's state.
    const std::string dump = graphics ? std::string() : ScreenDump(Text());
    ShowScreenText(dump.substr(std::min(dump.size(), dump.find('\n') + 1)).c_str());
  }
  drawn_ = now;
}

// Only the rectangle that changed goes to the canvas: a blinking cursor is one cell, not the
// whole screen, each time.
void WebPlatform::DrawChanges(const IndexedPicture& picture) const {
  int top = 0, bottom = picture.height - 1, left = 0, right = picture.width - 1;
  if (picture_.width == picture.width && picture_.height == picture.height) {
    const auto row_differs = [&](int y) {
      const size_t start = static_cast<size_t>(y) * picture.width;
      return !std::equal(picture.colour.begin() + start, picture.colour.begin() + start + picture.width,
                         picture_.colour.begin() + start);
    };
    while (top <= bottom && !row_differs(top)) ++top;
    if (top > bottom) return;
    while (!row_differs(bottom)) --bottom;
    const auto column_differs = [&](int x) {
      for (int y = top; y <= bottom; ++y) {
        if (picture.At(x, y) != picture_.At(x, y)) return true;
      }
      return false;
    };
    while (!column_differs(left)) ++left;
    while (!column_differs(right)) --right;
  }
  DrawRect(picture, PixelRect{left, top, right - left + 1, bottom - top + 1});
}

void WebPlatform::DrawRect(const IndexedPicture& picture, const PixelRect& rect) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(rect.width) * rect.height * 4);
  uint8_t* out = rgba.data();
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const Rgb rgb = kVgaPalette[picture.At(x, y) & 15];
      *out++ = rgb.r;
      *out++ = rgb.g;
      *out++ = rgb.b;
      *out++ = 255;
    }
  }
  DrawOnCanvas(picture.width, picture.height, rgba.data(), rect.x, rect.y, rect.width, rect.height);
}

void WebPlatform::Refresh() {
  if (player_) return;
  Present();
  const double now = emscripten_get_now();
  if (now - last_yield_ms_ < kProgressYield_ms) return;
  last_yield_ms_ = now;
  WaitForBrowser(0);
}

std::optional<Key> WebPlatform::TakeBrowserKey() {
  char buffer[kKeyBufferSize];
  for (int shift; (shift = TakeKeyEvent(buffer, sizeof buffer)) >= 0;) {
    if (auto key = KeyFromBrowser(buffer, shift == 1)) return key;
  }
  return std::nullopt;
}

std::optional<Key> WebPlatform::PollKey() {
  if (player_) return player_->PollKey();
  return TakeBrowserKey();
}

Key WebPlatform::WaitForKey() {
  if (player_) return player_->WaitForKey();
  for (;;) {
    Present();
    if (auto key = TakeBrowserKey()) return *key;
    WaitForBrowser(MsUntilPictureChanges(Content(), ElapsedMs()));
    last_yield_ms_ = emscripten_get_now();
  }
}

void WebPlatform::WaitForInputOrNextSecond() {
  if (player_) return player_->WaitForInputOrNextSecond();
  Present();
  // With the clock stopped (the main menu) and nothing blinking, only a key ends the wait.
  int timeout = TimerEnabled() ? std::max(MsUntilBrowserSecond(), 1) : -1;
  if (const int blink_ms = MsUntilPictureChanges(Content(), ElapsedMs()); blink_ms >= 0) {
    timeout = timeout < 0 ? blink_ms : std::min(timeout, blink_ms);
  }
  WaitForBrowser(timeout);
  last_yield_ms_ = emscripten_get_now();
}

DateTime WebPlatform::Now() {
  if (player_) return player_->Now();
  int fields[6];
  BrowserLocalTime(fields);
  return DateTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

void WebPlatform::Tone(int frequency_hz, int duration_ticks) {
  // The timer ticks 18.2 times a second.
  if (!player_) PlayTone(frequency_hz, duration_ticks / 18.2);
}

void WebPlatform::WriteScreen() {
  if (player_) player_->WriteScreen();
  Present();
}

}  // namespace kelvorati
