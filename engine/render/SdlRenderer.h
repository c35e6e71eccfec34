#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class GlesBatchDrawer;

// The Renderer on SDL_Renderer, with straight-alpha blending: under "opengles2" the batches go to
// the engine's own shaders (GlesBatchDrawer), otherwise each is one SDL_RenderGeometry call. Vsync
// is off; the loop paces itself.
class SdlRenderer : public Renderer {
 public:
  // Under the "offscreen" video driver tries "opengles2", then "software". Otherwise the
  // platform's accelerated renderer when preferAccelerated, then software. Null if none works.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, bool preferAccelerated);
  // Call before the window is made: asks for a colour buffer only. Nothing is drawn with depth or
  // stencil, and without them a GL rasteriser may drop what an opaque draw covers. Also sizes a
  // CPU rasteriser's thread pool (TuneCpuRasteriser).
  static void PrepareWindow();
  ~SdlRenderer() override;

  const char* Name() const override { return name_.c_str(); }
  void Begin(Color clear) override;
  void Draw(const DrawList& list) override;
  void Present() override;
  Vec2 OutputSize() const override;
  std::unique_ptr<Texture> CreateTexture(const ImageData& image) override;
  std::unique_ptr<RenderTarget> CreateTarget(int width, int height) override;
  bool SetTarget(RenderTarget* target) override;
  RenderTarget* Target() const override { return target_; }
  bool ReadPixels(ImageData& out) override;
  void WaitForDevice() override;

  SDL_Renderer* Handle() const { return renderer_; }

  // Under SDL's "opengles2" renderer batches are drawn with the engine's own shaders
  // (GlesBatchDrawer), else with SDL's geometry. They are made as the second frame is drawn: the
  // first would otherwise wait for them to compile, and it is the one a player waits for (a run
  // of one frame never makes them). SetOwnShaders(true) makes them at once; false draws every
  // batch through SDL (benches compare the two).
  bool OwnShaders() const { return own_ && ownOn_; }
  void SetOwnShaders(bool on);

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  SdlRenderer(Key, SDL_Renderer* renderer, std::string name);  // through Create only

 private:
  void ChooseSampling(const DrawList& list);
  void DrawWithSdl(const DrawList& list);
  void DrawWithOwnShaders(const DrawList& list);
  void MakeOwnShaders();
  // A batch whose texture another renderer made; warns the first time.
  bool Foreign(const DrawBatch& batch);

  SDL_Renderer* renderer_;
  std::string name_;
  // Textures hold a weak reference, so they know when SDL has freed them with the renderer.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  RenderTarget* target_ = nullptr;
  std::vector<SDL_Vertex> scratch_;
  void* context_ = nullptr;  // SDL_GLContext of the "opengles2" renderer
  std::unique_ptr<GlesBatchDrawer> own_;
  bool ownOn_ = true;
  bool ownTried_ = false;
  bool presented_ = false;                             // a frame is on screen: later ones may build ours
  std::vector<SDL_Texture*> handles_;                  // per batch, for own_
  std::unordered_map<const Texture*, bool> oneToOne_;  // per frame: every draw of it maps texels 1:1
  bool warnedForeignTexture_ = false;
};

}  // namespace engine
