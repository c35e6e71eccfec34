#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

struct SDL_Texture;

namespace engine {

// A picture on the GPU, made by a Renderer (Renderer::CreateTexture) and usable with that renderer
// only. Destroying the renderer first is safe: the texture then lets go without touching SDL.
class Texture {
 public:
  // `handle` may be null for a stand-in texture (tests that only record draw lists).
  Texture(SDL_Texture* handle, int width, int height, uint64_t rendererId, std::weak_ptr<void> rendererAlive);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Texture* Handle() const { return handle_; }
  // The Renderer::Id of the renderer that made it.
  uint64_t RendererId() const { return rendererId_; }
  // No pixel is transparent, so drawing it at full alpha needs no blending. Set by whoever made
  // it from pixels it checked (Sprite); false when unknown.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // The part (0..1, y down) outside which every texel is fully transparent, with one texel to
  // spare for linear sampling: a quad may be cut down to it without changing a pixel. The whole
  // texture when unknown; zero width when nothing shows.
  Rect ContentUv() const { return contentUv_; }
  void SetContentUv(Rect uv) { contentUv_ = uv; }
  // A part (0..1, y down) every linear sample inside which reads only opaque texels; zero width
  // when none is known. Drawn at full alpha, a quad inside it needs no blending.
  Rect OpaqueUv() const { return opaqueUv_; }
  void SetOpaqueUv(Rect uv) { opaqueUv_ = uv; }
  // How the device samples it now (the renderer switches it per frame; made linear).
  bool SamplesNearest() const { return nearest_; }
  void SetSamplesNearest(bool nearest) const { nearest_ = nearest; }

 private:
  SDL_Texture* handle_;
  int width_;
  int height_;
  uint64_t rendererId_;
  std::weak_ptr<void> rendererAlive_;
  bool opaque_ = false;
  Rect contentUv_{0, 0, 1, 1};
  Rect opaqueUv_{0, 0, 0, 0};
  mutable bool nearest_ = false;  // device state, not part of what the texture shows
};

}  // namespace engine
