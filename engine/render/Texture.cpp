/*
 * Owns one SDL texture handle and destroys it with the object, unless the renderer that made it,
 * watched through a weak reference, has gone first.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Texture* handle, int width, int height, uint64_t rendererId, std::weak_ptr<void> rendererAlive)
    : handle_(handle),
      width_(width),
      height_(height),
      rendererId_(rendererId),
      rendererAlive_(std::move(rendererAlive)) {}

Texture::~Texture() {
  // SDL_DestroyRenderer already freed the textures it made.
  if (handle_ && !rendererAlive_.expired()) SDL_DestroyTexture(handle_);
}

}  // namespace engine
