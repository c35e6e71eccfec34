#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

using namespace engine;

// 200 rotated, scaled, half-transparent 256 px sprites on a 720 x 1280 canvas: once through the
// engine (canvas walk, draw list, renderer) and once as the raw SDL_RenderGeometry of the same
// triangles. Each frame ends with a one-pixel read-back so the GPU work is counted.
namespace {

struct Scene {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<World> world;
  DrawList list;
  bool ok = false;

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
    if (!window) return;
    renderer = SdlRenderer::Create(window, true);
    if (!renderer) return;
    Screen::Set(720, 1280);
    world = std::make_unique<World>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    canvas->AddComponent<Canvas>();
    ImageData picture(256, 256);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        uint8_t* p = picture.PixelAt(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 200;
        p[3] = std::hypot(x - 128.0f, y - 128.0f) < 120 ? 255 : 0;
      }
    }
    std::shared_ptr<Sprite> sprite = Sprite::FromImage(std::move(picture));
    for (int i = 0; i < 200; ++i) {
      Node* n = Node::Create("s", canvas);
      n->SetSizeDelta({256, 256});
      n->SetAnchoredPosition({static_cast<float>((i * 97) % 720 - 360), static_cast<float>((i * 53) % 1280 - 640)});
      n->SetLocalRotation(i * 7.0f);
      n->SetLocalScale({0.5f + (i % 5) * 0.2f, 0.5f + (i % 5) * 0.2f, 1});
      auto* img = n->AddComponent<Image>();
      img->sprite = sprite;
      img->color = Color{1, 1, 1, 0.5f};
    }
    world->Step(1.0 / 60);
    ok = true;
  }
  ~Scene() {
    world.reset();
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
  }
  void Sync() {
    uint8_t px[4];
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->Handle(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

double g_rawNs = 0;

void BM_RawSdlGeometry(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no renderer");
  s.list.Clear();
  CanvasRenderer::Build(*s.world, *s.renderer, s.list);
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;
  for (const auto& b : s.list.Batches()) {
    int base = static_cast<int>(verts.size());
    if (b.texture) texture = b.texture->Handle();
    for (const auto& v : b.vertices) {
      Uint8 a = static_cast<Uint8>(v.color.a * 255);
      verts.push_back({{v.position.x, v.position.y}, {255, 255, 255, a}, {v.uv.x, v.uv.y}});
    }
    for (int i : b.indices) indices.push_back(base + i);
  }
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(s.renderer->Handle(), 255, 248, 240, 255);
    SDL_RenderClear(s.renderer->Handle());
    SDL_RenderGeometry(s.renderer->Handle(), texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    s.Sync();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  g_rawNs = total / std::max<int64_t>(1, state.iterations());
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
  state.SetLabel(s.renderer->Name());
}

void BM_EngineFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no renderer");
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    s.list.Clear();
    CanvasRenderer::Build(*s.world, *s.renderer, s.list);
    s.renderer->Begin(Color{1, 0.973f, 0.941f, 1});
    s.renderer->Draw(s.list);
    s.Sync();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  double engineNs = total / std::max<int64_t>(1, state.iterations());
  if (g_rawNs > 0) state.counters["engine_over_raw"] = engineNs / g_rawNs;
  state.counters["batches"] = static_cast<double>(s.list.Batches().size());
  state.SetLabel(s.renderer->Name());
}

}  // namespace

BENCHMARK(BM_RawSdlGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
