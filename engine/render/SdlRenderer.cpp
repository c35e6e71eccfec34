#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/CpuRasteriser.h"
#include "engine/render/GlesBatchDrawer.h"

namespace engine {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, which becomes 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

int DriverIndex(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  // Differs from -1, which SDL_CreateRenderer takes as a request to choose a driver itself; Create
  // skips a candidate on -2.
  return -2;
}

}  // namespace

void SdlRenderer::PrepareWindow() {
  TuneCpuRasteriser();
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, bool preferAccelerated) {
  struct Candidate {
    const char* driver;  // null: SDL's own choice
    Uint32 flags;
  };
  const char* video = SDL_GetCurrentVideoDriver();
  const bool headless = video && std::strcmp(video, "offscreen") == 0;
  // Mesa's CPU GL rasteriser is about twenty times faster than SDL's software renderer here.
  std::vector<Candidate> candidates;
  // GL ES 2 first where the user chose no driver: there the engine's own shaders draw, quicker
  // than SDL's desktop GL on a CPU rasteriser.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (headless || (preferAccelerated && !(chosen && *chosen)))
    candidates.push_back({"opengles2", SDL_RENDERER_ACCELERATED});
  if (!headless && preferAccelerated) candidates.push_back({nullptr, SDL_RENDERER_ACCELERATED});
  candidates.push_back({"software", SDL_RENDERER_SOFTWARE});

  // SDL stops batching its draws when a driver is asked for by name, in case the program makes GL
  // calls of its own. Ours (the batch drawer, the sampling switch) flush SDL first, so batching
  // stays on; SDL_RENDER_BATCHING in the environment still decides.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
  for (const Candidate& c : candidates) {
    const int index = c.driver ? DriverIndex(c.driver) : -1;
    if (index == -2) continue;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, c.flags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
      Log::Warning("Renderer ", c.driver ? c.driver : "(accelerated)", " unavailable: ", SDL_GetError());
      continue;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("Renderer: ", info.name, " (video driver ", video ? video : "none", ")");
    return std::make_unique<SdlRenderer>(Key{}, renderer, info.name);
  }
  Log::Error("No renderer could be created");
  return nullptr;
}

SdlRenderer::SdlRenderer(Key, SDL_Renderer* renderer, std::string name) : renderer_(renderer), name_(std::move(name)) {
  SDL_RenderSetVSync(renderer_, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (name_ == "opengles2") context_ = SDL_GL_GetCurrentContext();  // SDL has just made it current
}

void SdlRenderer::MakeOwnShaders() {
  if (ownTried_) return;
  ownTried_ = true;
#ifndef __EMSCRIPTEN__
  if (name_ == "opengles2" && context_) {
    own_ = GlesBatchDrawer::Create(renderer_, context_);
    if (own_) Log::Info("Renderer: batches drawn with the engine's own shaders");
  }
#endif
}

void SdlRenderer::SetOwnShaders(bool on) {
  ownOn_ = on;
  if (on) MakeOwnShaders();
}

SdlRenderer::~SdlRenderer() {
  own_.reset();
  alive_.reset();
  SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::Begin(Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
}

// SDL keeps the sampling on the texture, not on each draw, so it holds for a whole frame: a
// texture samples nearest only while every one of its draws maps texels one to one (the same
// pixels as linear, for less work per pixel on a CPU rasteriser), linear otherwise.
void SdlRenderer::ChooseSampling(const DrawList& list) {
  oneToOne_.clear();
  for (const DrawBatch& batch : list.Batches()) {
    if (!batch.texture || !batch.texture->Handle() || batch.texture->RendererId() != Id()) continue;
    auto it = oneToOne_.try_emplace(batch.texture, true).first;
    it->second = it->second && MapsTexelsOneToOne(batch);
  }
  bool flushed = false;
  for (const auto& [texture, nearest] : oneToOne_) {
    if (texture->SamplesNearest() == nearest) continue;
    if (!flushed) SDL_RenderFlush(renderer_);  // draws queued before keep the sampling they had
    flushed = true;
    SDL_SetTextureScaleMode(texture->Handle(), nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // SDL's GL renderers bind the texture to set its sampling without telling their own record of
    // the bound texture; unbinding resets that record, so the next draw binds what it draws (other
    // renderers answer "unsupported", which is harmless).
    SDL_GL_UnbindTexture(texture->Handle());
    texture->SetSamplesNearest(nearest);
  }
}

void SdlRenderer::Draw(const DrawList& list) {
  if (ownOn_ && presented_) MakeOwnShaders();
  ChooseSampling(list);
  if (OwnShaders())
    DrawWithOwnShaders(list);
  else
    DrawWithSdl(list);
}

bool SdlRenderer::Foreign(const DrawBatch& batch) {
  if (!batch.texture || batch.texture->RendererId() == Id()) return false;
  if (!warnedForeignTexture_) Log::Warning("Renderer: skipped a texture made by another renderer");
  warnedForeignTexture_ = true;
  return true;
}

void SdlRenderer::DrawWithOwnShaders(const DrawList& list) {
  handles_.clear();
  for (const DrawBatch& batch : list.Batches())
    handles_.push_back(batch.texture && !Foreign(batch) ? batch.texture->Handle() : nullptr);
  const Vec2 size = OutputSize();
  own_->Draw(list, handles_, static_cast<int>(size.x), static_cast<int>(size.y), target_ != nullptr);
}

void SdlRenderer::DrawWithSdl(const DrawList& list) {
  for (const DrawBatch& batch : list.Batches()) {
    if (batch.indices.empty()) continue;
    if (Foreign(batch)) continue;
    if (batch.clip) {
      const Rect& c = *batch.clip;
      const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
      const SDL_Rect r{x0, y0, static_cast<int>(std::lround(c.x + c.width)) - x0,
                       static_cast<int>(std::lround(c.y + c.height)) - y0};
      // SDL reads an empty clip rect as "no clip", so a clip that rounds away draws nothing.
      if (r.w <= 0 || r.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &r);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    scratch_.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
      const Vertex& v = batch.vertices[i];
      scratch_[i] = SDL_Vertex{{v.position.x, v.position.y},
                               {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                               {v.uv.x, v.uv.y}};
    }
    // Opaque batches replace what lies below: same pixels as blending at alpha 1, without reading
    // the target back, which is most of a fill on a CPU rasteriser. A texture's mode is set per
    // batch and put back, so every other use of it blends.
    SDL_Texture* handle = batch.texture ? batch.texture->Handle() : nullptr;
    const SDL_BlendMode mode = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (handle)
      SDL_SetTextureBlendMode(handle, mode);
    else
      SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (SDL_RenderGeometry(renderer_, handle, scratch_.data(), static_cast<int>(scratch_.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size())) != 0) {
      Log::Warning("Renderer: geometry failed: ", SDL_GetError());
    }
    if (handle && batch.opaque) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::WaitForDevice() {
  // SDL has no fence: a one-pixel read-back returns only once every queued command has run.
  uint8_t pixel[4];
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

void SdlRenderer::Present() {
  if (target_) return;
  SDL_RenderPresent(renderer_);
  presented_ = true;
}

Vec2 SdlRenderer::OutputSize() const {
  if (target_) return {static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::unique_ptr<Texture> SdlRenderer::CreateTexture(const ImageData& image) {
  if (image.Empty()) {
    Log::Error("Renderer: texture from an empty image");
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  // width * 4 is the length of a row in bytes, so rows must be packed without padding. SDL copies
  // the pixels, and the image need not outlive this call.
  if (!t || SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4) != 0) {
    Log::Error("Renderer: texture ", image.width, "x", image.height, " failed: ", SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_unique<Texture>(t, image.width, image.height, Id(), alive_);
}

std::unique_ptr<RenderTarget> SdlRenderer::CreateTarget(int width, int height) {
  SDL_Texture* t = width > 0 && height > 0
                       ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height)
                       : nullptr;
  if (!t) {
    Log::Error("Renderer: target ", width, "x", height, " failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_unique<RenderTarget>(t, width, height, Id(), alive_);
}

bool SdlRenderer::SetTarget(RenderTarget* target) {
  if (target && target->RendererId() != Id()) {
    Log::Error("Renderer: target made by another renderer");
    return false;
  }
  if (SDL_SetRenderTarget(renderer_, target ? target->Handle() : nullptr) != 0) {
    Log::Error("Renderer: set target failed: ", SDL_GetError());
    return false;
  }
  // Changes only after SDL has accepted the switch, so on either failure the previous target stays
  // bound and target_ still agrees with SDL.
  target_ = target;
  return true;
}

// Replaces whatever out held: with a picture the size of the current target, or with an empty one
// on failure. For the window, read before Present, because the back buffer's content is undefined
// afterwards.
bool SdlRenderer::ReadPixels(ImageData& out) {
  const Vec2 size = OutputSize();
  out = ImageData(static_cast<int>(size.x), static_cast<int>(size.y));
  if (out.Empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
    Log::Error("Renderer: read pixels failed: ", SDL_GetError());
    out = {};
    return false;
  }
  return true;
}

}  // namespace engine
