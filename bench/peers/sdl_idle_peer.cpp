// The minimal SDL2 programs the window's waits are measured against: a window of the size given
// painted once, then waiting in SDL_WaitEvent; with --blink, one 9 × 16 cell (at the window's
// factor) blinking as the text cursor does, each phase sent as that cell's rectangle alone.
//
//   kelvorati_sdl_idle_peer WIDTH HEIGHT [--blink]
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

// The cursor's phase changes every 8 frames of the VGA's 70 Hz text mode.
constexpr int kBlinkPhase_ms = 114;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    SDL_Log("usage: kelvorati_sdl_idle_peer WIDTH HEIGHT [--blink]");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const bool blink = argc > 3 && std::strcmp(argv[3], "--blink") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Drawn as the program draws on X11: the window's own surface, not a GL texture.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("idle peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  const int scale = width / 720 > 0 ? width / 720 : 1;
  const SDL_Rect cell{40 * 9 * scale, 10 * 16 * scale, 9 * scale, 16 * scale};
  bool shown = false;
  for (;;) {
    SDL_Event event;
    const int got = blink ? SDL_WaitEventTimeout(&event, kBlinkPhase_ms) : SDL_WaitEvent(&event);
    if (got && (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)) break;
    if (!blink || got) continue;
    shown = !shown;
    SDL_FillRect(surface, &cell,
                 shown ? SDL_MapRGB(surface->format, 255, 255, 255) : SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurfaceRects(window, &cell, 1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
