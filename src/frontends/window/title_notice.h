#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace kelvorati {

// A line shown in the window's title, where the user of a desktop looks for news of a program,
// for some seconds: then the title is the program's name again. The title bar is the desktop's
// own, so the program's screen stays exactly as it is.
class TitleNotice {
 public:
  static constexpr const char* kTitle = "KELVORATI 4.0";
  static constexpr Uint32 kShown_ms = 8000;

  TitleNotice() = default;
  ~TitleNotice();
  TitleNotice(const TitleNotice&) = delete;
  TitleNotice& operator=(const TitleNotice&) = delete;

  // Shows the line in the title of the window until the time is up or the next line comes.
  void Show(SDL_Window* window, const std::string& line);
  // Gives the window its name back when the event says the time of the line is up; whether it was
  // that event.
  bool Handle(SDL_Window* window, const SDL_Event& event);

 private:
  Uint32 event_type_ = 0;  // registered at the first line
  SDL_TimerID timer_ = 0;
  Uint32 shown_ = 0;  // which line the timer that is running belongs to
};

}  // namespace kelvorati
