// Renders an SVG to a square PNG through the same rasteriser the game draws its art with:
//   render_icon IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon IN.svg SIZE OUT.png\n");
    return 2;
  }
  int size = std::atoi(argv[2]);
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in || size <= 0) {
    std::fprintf(stderr, "render_icon: cannot read %s at size %s\n", argv[1], argv[2]);
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (!picture || picture->w != size || picture->h != size || IMG_SavePNG(picture, argv[3]) != 0) {
    std::fprintf(stderr, "render_icon: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(picture);
  return 0;
}
