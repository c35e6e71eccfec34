/*
 * Measures how long a full screen of labels takes to build, once with an empty TextCache and once
 * with a warm one. Both benchmarks share one stage, built on first use, and skip with an error
 * when it could not open. The cache is shared across the process, so each benchmark clears it
 * itself and does not depend on which runs first.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "support/BenchMain.h"
#include "support/OffscreenStage.h"

using namespace engine;

// A screen of text (40 labels, 24 to 60 units, some wrapped) built into a draw list: the first
// draw renders every string with SDL_ttf and uploads it; the second finds them all in the cache.
namespace {

struct TextScreen : OffscreenStage {
  bool ok = false;

  TextScreen() {
    if (!Open()) return;
    Node* canvas = AddCanvas();
    for (int i = 0; i < 40; ++i) {
      Node* n = Node::Create("t", canvas);
      // One label in four gets the narrow 300 box and wraps, while sizes cycle through 24, 33, 42,
      // 51 and 60: label 4 is wrapped and 60 units.
      n->SetSizeDelta({i % 4 == 0 ? 300.0f : 680.0f, 60});
      n->SetAnchoredPosition({0, 620.0f - i * 31});
      auto* t = n->AddComponent<Text>();
      t->text = "Line " + std::to_string(i) + ": Unlock In Daily Reward! Save Successfully";
      t->fontSize = 24.0f + (i % 5) * 9;
      t->wrap = i % 4 == 0;
    }
    world->Step(1.0 / 60);
    ok = true;
  }
  // Runs before the OffscreenStage base is destroyed, so the cache empties while the stage still
  // exists.
  ~TextScreen() { TextCache::Instance().Clear(); }
};

TextScreen& Screen40() {
  static TextScreen screen;
  return screen;
}

void BM_TextFirstDraw(benchmark::State& state) {
  auto& s = Screen40();
  if (!s.ok) return state.SkipWithError("no renderer");
  for (auto _ : state) {
    // Clearing is kept off the clock, so only the rebuild is timed.
    state.PauseTiming();
    TextCache::Instance().Clear();
    state.ResumeTiming();
    s.Build();
  }
  state.counters["misses"] = static_cast<double>(TextCache::Instance().Misses());
}

void BM_TextSecondDraw(benchmark::State& state) {
  auto& s = Screen40();
  if (!s.ok) return state.SkipWithError("no renderer");
  TextCache::Instance().Clear();
  s.Build();
  size_t missesBefore = TextCache::Instance().Misses();
  for (auto _ : state) s.Build();
  state.counters["misses"] = static_cast<double>(TextCache::Instance().Misses() - missesBefore);
  // The added 1 counts the warm-up Build made before the loop.
  state.counters["hits_per_draw"] =
      static_cast<double>(TextCache::Instance().Hits()) / static_cast<double>(state.iterations() + 1);
}

}  // namespace

BENCHMARK(BM_TextFirstDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSecondDraw)->Unit(benchmark::kMicrosecond);

POMELLE_BENCH_MAIN("text_bench", [] { return Screen40().why; })
