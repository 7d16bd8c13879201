// A bare SDL program that opens a window of Slate's size and waits for events, the yardstick
// of the idle measurement: "poll10" waits 10 ms at a time (a polling loop), "wait" sleeps in
// SDL_WaitEvent until something happens.
// Built by bench/compare.sh: c++ -O2 sdl_idle.cpp $(pkg-config --cflags --libs sdl2)
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool poll = argc > 1 && std::strcmp(argv[1], "poll10") == 0;
  // The window surface in software, as Slate draws it: no GPU stack and its threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow(poll ? "sdl poll10" : "sdl wait", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 960, 600, 0);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_UpdateWindowSurface(window);
  for (;;) {
    SDL_Event event;
    const int got = poll ? SDL_WaitEventTimeout(&event, 10) : SDL_WaitEvent(&event);
    if (got && event.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
