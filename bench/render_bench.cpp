#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "support/BenchMain.h"
#include "support/GameStage.h"

// The engine's draw of a real frame (the home screen, a dress-up step; 720 x 1280 on the off-screen
// GL renderer) beside a raw replay of the very list it draws: the batches recorded once with their
// vertices converted once, then per frame only one SDL_RenderGeometry per batch with the same
// textures and clips. Both frames wait for the previous one, clear, draw, present and end with a
// one-pixel read-back so the GPU's work counts. They alternate frame by frame, the order swapped
// every pair, so machine load hits both alike. "engine_over_raw" is the ratio of the medians: what
// the canvas walk, the list building and the vertex conversion add to the drawing itself.
namespace {

using Clock = std::chrono::steady_clock;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A recorded list as straight SDL calls; the kept list holds its textures alive.
struct Replay {
  struct Call {
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  engine::DrawList kept;
  std::vector<Call> calls;
  size_t triangles = 0, vertices = 0;

  void From(const engine::DrawList& list) {
    kept = list;
    calls.clear();
    triangles = vertices = 0;
    for (const engine::DrawBatch& b : kept.Batches()) {
      if (b.indices.empty()) continue;
      Call c;
      c.texture = b.texture ? b.texture->Handle() : nullptr;
      // As the renderer rounds a clip; one that rounds away draws nothing.
      if (b.clip) {
        const int x0 = static_cast<int>(std::lround(b.clip->x)), y0 = static_cast<int>(std::lround(b.clip->y));
        const SDL_Rect r{x0, y0, static_cast<int>(std::lround(b.clip->x + b.clip->width)) - x0,
                         static_cast<int>(std::lround(b.clip->y + b.clip->height)) - y0};
        if (r.w <= 0 || r.h <= 0) continue;
        c.clip = r;
      }
      for (const engine::Vertex& v : b.vertices) {
        c.vertices.push_back(SDL_Vertex{{v.position.x, v.position.y},
                                        {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                        {v.uv.x, v.uv.y}});
      }
      c.indices = b.indices;
      triangles += c.indices.size() / 3;
      vertices += c.vertices.size();
      calls.push_back(std::move(c));
    }
  }

  void Draw(GameStage& stage) const {
    SDL_Renderer* r = stage.renderer().Handle();
    stage.Sync();  // as the loop waits for the previous frame
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 255, 248, 240, 255);
    SDL_RenderClear(r);
    for (const Call& c : calls) {
      SDL_RenderSetClipRect(r, c.clip ? &*c.clip : nullptr);
      SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                         static_cast<int>(c.indices.size()));
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
    stage.Sync();
  }
};

enum class Screen { Home, DressUp };

// One game for the whole run: home first, then its play into the dress-up screen.
class Rig {
 public:
  static Rig& Get() {
    static Rig rig;
    return rig;
  }
  GameStage& stage() { return stage_; }

  // The stage on `screen`, settled; empty or why not.
  std::string Show(Screen screen) {
    if (!stage_.ok()) return stage_.why();
    if (screen == on_) return {};
    if (screen == Screen::Home) return "home is measured before the dress-up screen, not after";
    if (!stage_.OpenDressUp()) return stage_.why();
    on_ = Screen::DressUp;
    return {};
  }

 private:
  GameStage stage_{GameStage::Options{.finished = 10, .adsOff = true}};
  Screen on_ = Screen::Home;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_EngineBesideRawReplay(benchmark::State& state) {
  Rig& rig = Rig::Get();
  const auto screen = static_cast<Screen>(state.range(0));
  if (std::string why = rig.Show(screen); !why.empty()) return state.SkipWithError(why.c_str());
  GameStage& stage = rig.stage();
  // A few drawn frames first: text pictures and textures are made, caches warm.
  for (int i = 0; i < 3; ++i) stage.Frame(true);
  engine::DrawList list;
  stage.Record(list);
  Replay replay;
  replay.From(list);
  if (replay.calls.empty()) return state.SkipWithError("the frame drew nothing");

  std::vector<double> engineSeconds, rawSeconds;
  auto time = [](auto&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  // The same frame every time, which the loop would skip as unchanged: forced, so it is drawn.
  auto engineFrame = [&] {
    stage.game().app().ForceRedraw();
    engineSeconds.push_back(time([&] {
      stage.game().app().Draw();
      stage.Sync();
    }));
  };
  auto rawFrame = [&] { rawSeconds.push_back(time([&] { replay.Draw(stage); })); };
  const long presentedBefore = stage.game().app().FramesPresented();
  bool engineFirst = true;
  for (auto _ : state) {
    if (engineFirst) {
      engineFrame();
      rawFrame();
    } else {
      rawFrame();
      engineFrame();
    }
    engineFirst = !engineFirst;
  }
  const long presented = stage.game().app().FramesPresented() - presentedBefore;
  if (presented != static_cast<long>(engineSeconds.size()))
    return state.SkipWithError("the engine skipped frames it was told to draw");
  const double e = Median(engineSeconds), r = Median(rawSeconds);
  state.counters["engine_ms"] = e * 1e3;
  state.counters["raw_ms"] = r * 1e3;
  state.counters["engine_over_raw"] = r > 0 ? e / r : 0;
  state.counters["batches"] = static_cast<double>(replay.calls.size());
  state.counters["triangles"] = static_cast<double>(replay.triangles);
  state.counters["vertices"] = static_cast<double>(replay.vertices);
  state.SetLabel(screen == Screen::Home ? "home" : "dress-up");
}

}  // namespace

// The time shown is one engine frame and one raw frame together; the counters split it.
BENCHMARK(BM_EngineBesideRawReplay)
    ->Arg(static_cast<int>(Screen::Home))
    ->Arg(static_cast<int>(Screen::DressUp))
    ->ArgName("screen")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

POMELLE_BENCH_MAIN("render_bench", [] { return Rig::Get().stage().why(); })
