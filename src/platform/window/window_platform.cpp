#include "platform/window/window_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/png_file.h"
#include "platform/window/square_wave.h"
#include "platform/window/window_front_end.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

namespace kelvorati {
namespace {

// The window holds both pictures, 720 × 400 text and 640 × 480 graphics, at the same factor, so
// that it need not change its size with the mode.
constexpr int kFrameWidth = kTextPictureWidth;
constexpr int kFrameHeight = GraphicsFrame::kHeight;

constexpr int kAudioRate_hz = 48000;
// A quarter of full scale: as loud as a speaker beep should be beside other sounds.
constexpr int16_t kToneAmplitude = 8192;
constexpr int kToneFade_ms = 4;

// Standard error sent to /dev/null while it lives. The sound library writes its complaints about
// a machine without a sound card straight to standard error, eight lines in the user's terminal
// for something the program handles by staying silent.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// The factor for the desktop the window opens on.
int ScaleForDesktop() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return InitialScale(kFrameWidth, kFrameHeight, usable.w, usable.h);
}

}  // namespace

WindowPlatform::WindowPlatform(std::optional<KeyScript> script, DateTime clock_start,
                               std::ostream& out) {
  // A calculator left open must not keep the screen saver away; the desktop names it as itself.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "KELVORATI 4.0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoWindow(std::string("no window: ") + SDL_GetError());
  // SDL falls back to a window nobody sees when there is no display; that one only on request.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    throw NoWindow("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  OpenWindow();
  font_ = LoadTextFont(*this);
  SetIcon();
  SDL_SetWindowMinimumSize(window_.get(), kFrameWidth / 2, kFrameHeight / 2);
  SDL_StartTextInput();
  // The program has no use for the mouse; its movements would only wake it.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  OpenAudio();
  start_ms_ = SDL_GetTicks64();
  if (script) {
    player_.emplace(std::move(*script), clock_start, out, Text(),
                    [this](const std::string& path) { WritePng(path); });
  }
  Present();
}

void WindowPlatform::OpenWindow() {
  const int scale = ScaleForDesktop();
  window_.reset(SDL_CreateWindow("KELVORATI 4.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kFrameWidth * scale, kFrameHeight * scale, SDL_WINDOW_RESIZABLE));
  if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (renderer_) {
    text_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, kTextPictureWidth,
                                          kTextPictureHeight));
    graphics_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, GraphicsFrame::kWidth,
                                              GraphicsFrame::kHeight));
  }
  if (!text_texture_ || !graphics_texture_) {
    const std::string error = SDL_GetError();
    CloseWindow();
    throw NoWindow("no window: " + error);
  }
}

void WindowPlatform::CloseWindow() {
  graphics_texture_.reset();
  text_texture_.reset();
  renderer_.reset();
  window_.reset();
  SDL_Quit();
}

// The program's K from the text font, twice as large, in yellow on blue as the menu has it.
void WindowPlatform::SetIcon() {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  const auto argb = [](Colour colour) {
    const Rgb c = kVgaPalette[static_cast<size_t>(colour)];
    return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  };
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < kSize; ++x) {
      const int glyph_x = (x - 8) / 2;
      const bool ink = x >= 8 && glyph_x < 8 && (font_.Row('K', y / 2) & (0x80 >> glyph_x));
      row[x] = argb(ink ? Colour::Yellow : Colour::Blue);
    }
  }
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

WindowPlatform::~WindowPlatform() {
  if (audio_) {
    // The last tone is heard to its end, as the speaker would have given it.
    const Uint32 queued = SDL_GetQueuedAudioSize(audio_);
    const Uint64 deadline = SDL_GetTicks64() + queued * 1000ull / (2ull * audio_rate_hz_) + 250;
    while (SDL_GetQueuedAudioSize(audio_) > 0 && SDL_GetTicks64() < deadline) SDL_Delay(10);
    SDL_CloseAudioDevice(audio_);
  }
  CloseWindow();
}

// Without a sound device the program runs on in silence.
void WindowPlatform::OpenAudio() {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kAudioRate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) return;
  audio_rate_hz_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
}

void WindowPlatform::Tone(int frequency_hz, int duration_ticks) {
  if (!audio_) return;
  const std::vector<int16_t> samples =
      SquareWave(frequency_hz, duration_ticks, audio_rate_hz_, kToneAmplitude, kToneFade_ms);
  if (samples.empty()) return;
  SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

DateTime WindowPlatform::Now() {
  return player_ ? player_->Now() : clock_.Now();
}

int WindowPlatform::MsUntilNextSecond() const {
  return static_cast<int>(clock_.NanosecondsToNextSecond() / 1000000) + 1;
}

int64_t WindowPlatform::ElapsedMs() const {
  return player_ ? player_->ElapsedMs() : static_cast<int64_t>(SDL_GetTicks64() - start_ms_);
}

void WindowPlatform::HandleEvents(int timeout_ms) {
  SDL_Event event;
  const int got = timeout_ms < 0    ? SDL_WaitEvent(&event)
                  : timeout_ms == 0 ? SDL_PollEvent(&event)
                                    : SDL_WaitEventTimeout(&event, timeout_ms);
  if (!got) return;
  Handle(event);
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN:
      if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
          (event.key.keysym.mod & KMOD_ALT)) {
        const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw_ = true;
      } else if (auto key = KeyForKeyPress(event.key.keysym.sym, event.key.keysym.mod); key && !player_) {
        keys_.push_back(*key);
      }
      break;
    case SDL_TEXTINPUT:
      if (!player_) {
        for (const Key& key : KeysForText(event.text.text)) keys_.push_back(key);
      }
      break;
    case SDL_WINDOWEVENT:
      redraw_ = true;
      break;
    default:
      break;
  }
}

// Closing the window ends the program as its Q does; what the window showed is gone.
void WindowPlatform::ThrowIfClosed() const {
  if (closed_) throw EndOfInput();
}

std::optional<Key> WindowPlatform::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void WindowPlatform::Refresh() {
  HandleEvents(0);
  Present();
}

std::optional<Key> WindowPlatform::PollKey() {
  HandleEvents(0);
  ThrowIfClosed();
  Present();
  return player_ ? player_->PollKey() : NextKey();
}

Key WindowPlatform::WaitForKey() {
  for (;;) {
    HandleEvents(0);
    ThrowIfClosed();
    Present();
    if (player_) return player_->WaitForKey();
    if (auto key = NextKey()) return *key;
    HandleEvents(MsUntilBlinkShows());
  }
}

void WindowPlatform::WaitForInputOrNextSecond() {
  HandleEvents(0);
  ThrowIfClosed();
  Present();
  if (player_) {
    player_->WaitForInputOrNextSecond();
    return;
  }
  if (!keys_.empty()) return;
  const int blink_ms = MsUntilBlinkShows();
  HandleEvents(blink_ms < 0 ? MsUntilNextSecond() : std::min(blink_ms, MsUntilNextSecond()));
  Present();
}

WindowPlatform::Shown WindowPlatform::WhatToShow() const {
  Shown what;
  what.picture = PictureStateAt(*this, ElapsedMs());
  SDL_GetRendererOutputSize(renderer_.get(), &what.width, &what.height);
  return what;
}

bool WindowPlatform::Unseen() const {
  return SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

// A window nobody sees does not blink: it is drawn again when it is shown.
int WindowPlatform::MsUntilBlinkShows() const {
  return Unseen() ? -1 : MsUntilPictureChanges(*this, ElapsedMs());
}

void WindowPlatform::Present() {
  if (Unseen() && !player_) return;
  const Shown what = WhatToShow();
  if (!redraw_ && what == shown_) return;
  Draw(what);
  SDL_RenderPresent(renderer_.get());
}

void WindowPlatform::Draw(const Shown& what) {
  const IndexedPicture picture = RenderDisplay(*this, font_, what.picture.phase);
  ToArgb(picture, argb_);
  SDL_Texture* texture = what.picture.mode == kGraphicsMode ? graphics_texture_.get() : text_texture_.get();
  SDL_UpdateTexture(texture, nullptr, argb_.data(), picture.width * 4);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const PicturePlace at = PlaceInWindow(picture.width, picture.height, what.width, what.height);
  const SDL_Rect place{at.x, at.y, at.width, at.height};
  SDL_RenderCopy(renderer_.get(), texture, nullptr, &place);
  shown_ = what;
  redraw_ = false;
}

void WindowPlatform::WritePng(const std::string& path) {
  const Shown what = WhatToShow();
  Draw(what);
  std::vector<uint8_t> rgb(static_cast<size_t>(what.width) * what.height * 3);
  const int read =
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), what.width * 3);
  SDL_RenderPresent(renderer_.get());
  if (read != 0) throw std::runtime_error(std::string("cannot read the window's pixels: ") + SDL_GetError());
  WriteRgbPng(path, what.width, what.height, rgb);
}

std::unique_ptr<Platform> MakeWindowPlatform(std::optional<KeyScript> script,
                                             DateTime clock_start, std::ostream& out) {
  return std::make_unique<WindowPlatform>(std::move(script), clock_start, out);
}

}  // namespace kelvorati
