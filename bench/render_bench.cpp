/*
 * Times the same 200 sprites through the engine's frame path and as one bare SDL geometry call,
 * and reports the cost of the first over the second. Both benchmarks use one scene, built on first
 * use and kept for the process, and its draw list. The raw benchmark flattens that list into plain
 * vertex and index arrays before its timed loop, then leaves its mean frame time in a global. The
 * engine benchmark rebuilds and draws the list in each iteration and divides by that global, so
 * the raw one has to run first for the ratio to appear.
 */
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
#include "support/OffscreenStage.h"

using namespace engine;

// 200 rotated, scaled, half-transparent 256 px sprites on a 720 x 1280 canvas: once through the
// engine (canvas walk, draw list, renderer) and once as the raw SDL_RenderGeometry of the same
// triangles. Each frame ends with a one-pixel read-back so the GPU work is counted.
namespace {

struct Scene : OffscreenStage {
  // Set last in the constructor, so it stays false when the stage didn't open; both benchmarks
  // check it before touching the renderer.
  bool ok = false;

  Scene() {
    if (!Open()) return;
    Node* canvas = AddCanvas();
    ImageData picture(256, 256);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        uint8_t* p = picture.PixelAt(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 200;
        // An opaque disc of radius 120 around (128, 128), clear outside: the corner (0, 0) is
        // about 181 away and gets alpha 0.
        p[3] = std::hypot(x - 128.0f, y - 128.0f) < 120 ? 255 : 0;
      }
    }
    std::shared_ptr<Sprite> sprite = Sprite::FromImage(std::move(picture));
    for (int i = 0; i < 200; ++i) {
      Node* n = Node::Create("s", canvas);
      n->SetSizeDelta({256, 256});
      // Fixed multipliers scatter the sprites the same way on every run, x in -360..359 and y in
      // -640..639; i = 10 gives (-110, -110).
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
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Mean nanoseconds per raw frame; 0 means the raw benchmark hasn't run.
double g_rawNs = 0;

void BM_RawSdlGeometry(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no renderer");
  s.Build();
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;
  for (const auto& b : s.list.Batches()) {
    // Each batch's indices count from its own first vertex, so they are shifted by the vertices
    // already gathered: after 4 vertices, index 2 becomes 6.
    int base = static_cast<int>(verts.size());
    // One geometry call takes one texture, which is enough here because all the images share a
    // sprite.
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
  // The library may call this function several times with growing iteration counts; the last
  // call's mean is the one kept.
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
    s.DrawFrame();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  double engineNs = total / std::max<int64_t>(1, state.iterations());
  if (g_rawNs > 0) state.counters["engine_over_raw"] = engineNs / g_rawNs;
  state.counters["batches"] = static_cast<double>(s.list.Batches().size());
  state.SetLabel(s.renderer->Name());
}

}  // namespace

// Benchmarks run in registration order by default, so this one stays above the engine's.
BENCHMARK(BM_RawSdlGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
