/*
 * Times TweenManager::Step alone: nodes and tweens are set up before the loop, and each iteration
 * advances them by one 60 Hz frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/BenchMain.h"

using namespace engine;

// 10,000 running tweens (moves, scales and fades on 2,500 nodes, endless yoyo so none finishes),
// stepped once per iteration.
static void BM_Step10000Tweens(benchmark::State& state) {
  World world;
  std::vector<Node*> nodes;
  for (int i = 0; i < 2500; ++i) nodes.push_back(Node::Create("n"));
  for (Node* n : nodes) {
    // Four tweens on each of 2,500 nodes make the 10,000. Their durations differ, so they do not
    // all reach an end on the same step.
    Tween::LocalMoveX(n, 100, 1).SetLoops(-1, LoopType::Yoyo);
    Tween::LocalMoveY(n, 100, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    Tween::Scale(n, 2, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    Tween::LocalRotate(n, 360, 2, RotateMode::FastBeyond360).SetLoops(-1);
  }
  auto& manager = world.Module<TweenManager>();
  for (auto _ : state) manager.Step(1.0 / 60, 1.0 / 60);
  state.counters["tweens"] = static_cast<double>(manager.Count());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(manager.Count()));
  // Must come before the return, which destroys the local world.
  Tween::KillAll();
}
BENCHMARK(BM_Step10000Tweens)->Unit(benchmark::kMicrosecond);

POMELLE_BENCH_MAIN("tween_bench")
