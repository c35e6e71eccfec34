// JPEG through SDL_image's own encoder, where libjpeg-turbo is missing (the browser build): slower,
// but the same interface and the same pictures to the eye.
#if !__has_include(<jpeglib.h>)
#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/JpegEncoder.h"

namespace engine {
namespace {

size_t AppendTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}

}  // namespace

std::string EncodeJpegRgba(const ImageData& image, int quality, std::string& error, std::string_view comment) {
  if (comment.size() > kMaxJpegComment) {
    error = "comment too long for a JPEG segment";
    return {};
  }
  if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to encode";
    return {};
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.pixels.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_RWops* rw = SDL_AllocRW();
  if (!surface || !rw) {
    error = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    if (rw) SDL_FreeRW(rw);
    return {};
  }
  std::string bytes;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->write = AppendTo;
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  const bool ok = IMG_SaveJPG_RW(surface, rw, 1, quality) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    error = SDL_GetError();
    return {};
  }
  if (!comment.empty() && bytes.size() >= 2) {
    // A comment segment right after the start-of-image marker, as the other encoder writes it.
    const size_t length = comment.size() + 2;
    std::string segment = {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    segment.append(comment);
    bytes.insert(2, segment);
  }
  return bytes;
}

}  // namespace engine
#endif
