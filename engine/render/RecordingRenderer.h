#pragma once
#include <memory>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A renderer without a device: textures are stand-ins of the right size and drawing does nothing,
// so tests and benchmarks can build and measure draw lists without a window. It counts the calls.
class RecordingRenderer : public Renderer {
 public:
  const char* Name() const override { return "recording"; }
  void Begin(Color) override { ++begins; }
  void Draw(const DrawList&) override { ++draws; }
  void Present() override { ++presents; }
  void WaitForDevice() override { ++waits; }
  int begins = 0, draws = 0, presents = 0, waits = 0;
  Vec2 OutputSize() const override { return {720, 1280}; }
  std::unique_ptr<Texture> CreateTexture(const ImageData& image) override {
    return std::make_unique<Texture>(nullptr, image.width, image.height, Id(), alive_);
  }
  std::unique_ptr<RenderTarget> CreateTarget(int, int) override { return nullptr; }
  bool SetTarget(RenderTarget*) override { return false; }
  RenderTarget* Target() const override { return nullptr; }
  bool ReadPixels(ImageData&) override { return false; }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
