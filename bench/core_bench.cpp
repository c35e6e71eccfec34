#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "support/BenchMain.h"

using namespace engine;

namespace {

class Host : public Component {};

Routine Waiter() {
  while (true) co_await Wait(1000.0);
}

Routine Ticker() {
  while (true) co_await NextFrame();
}

}  // namespace

// 10,000 routines waiting on game time: the cost of one frame's routine step.
static void BM_WaitingRoutinesPerFrame(benchmark::State& state) {
  auto world = std::make_unique<World>();
  Host* host = Node::Create("Host")->AddComponent<Host>();
  bool ticking = state.range(1) != 0;
  for (int i = 0; i < state.range(0); ++i) host->StartRoutine(ticking ? Ticker() : Waiter());
  for (auto _ : state) {
    world->clock().BeginFrame(1.0 / 60);
    world->routines().StepTimed();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  world.reset();
}
BENCHMARK(BM_WaitingRoutinesPerFrame)->Args({10000, 0})->Args({10000, 1})->ArgNames({"routines", "resumeEveryFrame"});

// World transforms of a 5,000-node tree after its root moved (every matrix recomputed).
static void BM_WorldTransforms5000(benchmark::State& state) {
  auto world = std::make_unique<World>();
  Node* root = Node::Create("Root");
  std::vector<Node*> nodes{root};
  // A bushy tree: each node gets up to 8 children, about 4 levels deep.
  for (int i = 1; i < 5000; ++i) {
    Node* parent = nodes[(i - 1) / 8];
    Node* n = Node::Create("N", parent);
    n->SetAnchoredPosition({static_cast<float>(i % 13), static_cast<float>(i % 7)});
    n->SetLocalRotation(static_cast<float>(i % 30));
    nodes.push_back(n);
  }
  float x = 0;
  for (auto _ : state) {
    root->SetAnchoredPosition({x += 1, 0});
    for (Node* n : nodes) benchmark::DoNotOptimize(n->LocalToWorld());
  }
  state.SetItemsProcessed(state.iterations() * nodes.size());
  world.reset();
}
BENCHMARK(BM_WorldTransforms5000);

POMELLE_BENCH_MAIN("core_bench")
