#include "frontends/window/title_notice.h"

#include <langinfo.h>

#include <atomic>
#include <clocale>
#include <cstdint>
#include <string_view>

#include "frontends/window/window_platform.h"

namespace kelvorati {
namespace {

// The event type SDL gave out for the end of a line; read on the timer's thread.
std::atomic<Uint32> g_end_event{0};

// Runs on SDL's timer thread, where the window may not be touched: it only posts an event that
// carries which line it ends.
Uint32 PostEnd(Uint32 /*interval_ms*/, void* param) {
  SDL_Event event{};
  event.type = g_end_event.load();
  event.user.code = static_cast<Sint32>(reinterpret_cast<std::uintptr_t>(param));
  SDL_PushEvent(&event);
  return 0;
}

// SDL hands the title to X in the character set of the locale, and drops the UTF-8 name the
// desktop shows when a character of the title has no place in it: paths are UTF-8, so the
// characters must be too (as the terminal front end has them).
void UseUtf8Characters() {
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

TitleNotice::~TitleNotice() {
  if (timer_) SDL_RemoveTimer(timer_);
}

void TitleNotice::Show(SDL_Window* window, const std::string& line) {
  if (!window) return;
  UseUtf8Characters();
  if (event_type_ == 0) {
    event_type_ = SDL_RegisterEvents(1);
    if (event_type_ == static_cast<Uint32>(-1)) event_type_ = 0;
    g_end_event = event_type_;
  }
  SDL_SetWindowTitle(window, (std::string(kTitle) + " \xE2\x80\x93 " + line).c_str());
  if (timer_) SDL_RemoveTimer(timer_);
  timer_ = 0;
  ++shown_;
  if (event_type_ == 0) return;  // no events left to register: the line stays until the next
  timer_ = SDL_AddTimer(kShown_ms, PostEnd, reinterpret_cast<void*>(static_cast<std::uintptr_t>(shown_)));
}

bool TitleNotice::Handle(SDL_Window* window, const SDL_Event& event) {
  if (event_type_ == 0 || event.type != event_type_) return false;
  // A timer removed after it had fired still delivers its event: only the latest line's counts.
  if (static_cast<Uint32>(static_cast<std::uintptr_t>(event.user.code)) == shown_ && window) {
    SDL_SetWindowTitle(window, kTitle);
    timer_ = 0;
  }
  return true;
}

// The window's member lives here, beside the notice it shows.
void WindowPlatform::ShowNotice(const std::string& line) {
  notice_.Show(window_.get(), line);
}

}  // namespace kelvorati
