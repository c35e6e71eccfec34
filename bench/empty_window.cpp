// The baseline for the start-up figure: an SDL program that opens a window and a renderer, draws
// one frame and quits, at the size the game is measured at. It links SDL only. Like the game it
// says "first frame shown" on its error output once the frame is presented.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  // The same backend the game picks headless, so the two start-ups compare like for like.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && SDL_strcmp(driver, "offscreen") == 0) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (r) {
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::fputs("first frame shown\n", stderr);
    SDL_DestroyRenderer(r);
  }
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return r ? 0 : 1;
}
