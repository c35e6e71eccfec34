#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageData.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws DrawLists into the window or into a RenderTarget. Main thread only.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Unique among all renderers of the process, never reused: caches key their textures on it.
  uint64_t Id() const { return id_; }
  // The backend in use, such as "opengles2" or "software".
  virtual const char* Name() const = 0;

  // Clears the current target to `clear` (draw photos and screenshots on an opaque one).
  virtual void Begin(Color clear) = 0;
  virtual void Draw(const DrawList& list) = 0;
  // Shows the window's frame; does nothing while a RenderTarget is bound.
  virtual void Present() = 0;
  // Waits until the device has finished the frames handed to it so far. A loop that calls it
  // before each new frame keeps at most two in flight, so a slow rasteriser cannot make the
  // driver queue frame after frame in memory.
  virtual void WaitForDevice() {}
  // Pixel size of the current target.
  virtual Vec2 OutputSize() const = 0;

  // Null (with one logged line) when the image is empty or too large for the device.
  virtual std::unique_ptr<Texture> CreateTexture(const ImageData& image) = 0;
  virtual std::unique_ptr<RenderTarget> CreateTarget(int width, int height) = 0;
  // nullptr selects the window. The target must outlive its binding.
  virtual bool SetTarget(RenderTarget* target) = 0;
  virtual RenderTarget* Target() const = 0;
  // RGBA8 of the whole current target, top row first.
  virtual bool ReadPixels(ImageData& out) = 0;

 private:
  uint64_t id_;
};

}  // namespace engine
