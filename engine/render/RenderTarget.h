#pragma once
#include "engine/render/Texture.h"

namespace engine {

// A texture that can be drawn into (Renderer::SetTarget) and then drawn or read back like any
// other. Photos and screenshots render the same draw list into one of these.
class RenderTarget : public Texture {
 public:
  using Texture::Texture;
};

}  // namespace engine
