#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/ui/DollSelection.h"
#include "game/ui/DollSelectionContent.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/BenchMain.h"
#include "support/Fill.h"
#include "support/GameStage.h"
#include "support/game/GameHarness.h"

// The home screen of a player with 10, 1,000, 10,000 and 100,000 finished dolls, the whole game
// in-process at 720 x 1280 on the off-screen GL renderer, every frame stepped, drawn and presented
// (with a one-pixel read-back, so the rasteriser's work counts) and, apart, only stepped: setting
// the screen up with its first frame, one idle frame, and one arrow page frame by frame until the
// row rests; apart, the settled frame drawn again unchanged and the cost of comparing it. Each
// also reports the nodes under the carousel's row and stops when more than five figures live.
//
// A stored count stops at UserData::kMaxDollIndex (9,999); the two larger counts lift that ceiling
// in memory only. The data store pads and saves its list up to 10,000 dolls; the bench lengthens it
// in memory (never saved) so that the figures wear real outfits at every count.
namespace {

constexpr int kMaxFigures = 5;
constexpr int kMostDolls = 100000;
using Clock = std::chrono::steady_clock;

// One game for every benchmark: starting it and saving the dolls is not what is measured.
class Rig {
 public:
  static Rig& Get() {
    static Rig rig;
    return rig;
  }

  bool ok() const { return stage_.ok(); }
  const std::string& why() const { return stage_.why(); }
  GameHarness& game() { return stage_.game(); }
  Home* home() const { return stage_.home(); }
  GameStage& stage() { return stage_; }

  void DestroyHome() {
    if (Home* h = home()) {
      engine::Tween::Kill(h->GetNode());
      engine::Destroy(h->GetNode());
    }
    game().AdvanceFrames(1);
  }
  void Frame(bool drawn = true) { stage_.Frame(drawn); }
  void SetPlayer(int finished) { GameStage::SetPlayer(finished); }

  // A fresh home for `finished` dolls with the doll `selected` in the centre, settled.
  Home* Rebuild(int finished, int selected) {
    DestroyHome();
    SetPlayer(finished);
    UserData::SetCurrentDollIndex(selected);
    UIManager::Instance()->ShowHome();
    game().AdvanceSeconds(1.2);
    Frame();
    return home();
  }

 private:
  Rig() {
    DataController* data = ok() ? DataController::Instance() : nullptr;
    if (!data) return;
    // The longest list the data store pads to and saves; past it the list goes on in memory only,
    // repeating those outfits, so the figures at every count wear real outfits, not the fallback.
    data->SaveDollData({data->GetDefaultSkin(0), 0}, DataController::kMaxPaddedDolls - 1);
    auto& dolls = data->_currentData.ListCurrentDollData;
    const size_t padded = dolls.size();
    for (size_t i = padded; i <= static_cast<size_t>(kMostDolls) + 1; ++i) dolls.push_back(dolls[i % padded]);
    data->_currentData.ListCurrentPoseData.resize(dolls.size());
  }

  UserData::ScopedDollIndexCeiling ceiling_{kMostDolls};  // before any count is read
  GameStage stage_{GameStage::Options{.finished = 10}};
};

size_t NodesUnder(const engine::Node& node) {
  size_t n = 1;
  for (auto& child : node.Children()) n += NodesUnder(*child);
  return n;
}

// False (and the benchmark stopped) when home is missing or holds too many figures.
bool Check(benchmark::State& state, const Home* home, int finished) {
  if (!home) {
    state.SkipWithError("no home screen");
    return false;
  }
  size_t figures = home->node().GetComponentsInChildren<DollController>(true).size();
  state.counters["figures"] = static_cast<double>(figures);
  if (home->_dollSelectionContent)
    state.counters["row_nodes"] = static_cast<double>(NodesUnder(home->_dollSelectionContent->node()));
  if (figures > static_cast<size_t>(kMaxFigures)) {
    state.SkipWithError((std::to_string(figures) + " live figures").c_str());
    return false;
  }
  if (home->_listDoll.size() != static_cast<size_t>(finished + 2)) {
    state.SkipWithError("the carousel does not hold an entry per doll");
    return false;
  }
  return true;
}

bool Ready(benchmark::State& state) {
  if (Rig::Get().ok()) return true;
  state.SkipWithError(Rig::Get().why().c_str());
  return false;
}

// ShowHome with the doll in progress selected, and its first frame stepped and drawn.
void BM_HomeSetUpAndFirstFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  const int finished = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  // One untimed first: the first home of a run also loads its pictures.
  rig.DestroyHome();
  rig.SetPlayer(finished);
  UIManager::Instance()->ShowHome();
  rig.Frame(drawn);
  for (auto _ : state) {
    state.PauseTiming();
    rig.DestroyHome();
    rig.SetPlayer(finished);
    state.ResumeTiming();
    UIManager::Instance()->ShowHome();
    rig.Frame(drawn);
    state.PauseTiming();
    if (!Check(state, rig.home(), finished)) break;  // timing stays paused once skipped
    state.ResumeTiming();
  }
}

// One frame of the settled home screen, stepped and drawn.
void BM_HomeIdleFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  const int finished = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  Home* home = rig.Rebuild(finished, finished);
  if (!Check(state, home, finished)) return;
  for (auto _ : state) rig.Frame(drawn);
  engine::DrawList list;
  rig.stage().Record(list);
  const bench::Fill fill = bench::FillOf(list);
  state.counters["screens_filled"] = fill.screens;
  state.counters["opaque_share"] = fill.opaqueShare;
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}

// The settled home's frame drawn again with no step between: the frame has not changed.
void BM_HomeRedrawUnchanged(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  Home* home = rig.Rebuild(10, 10);
  if (!Check(state, home, 10)) return;
  rig.Frame();
  for (auto _ : state) rig.game().app().Draw();
}

// Comparing two builds of the settled home's frame, equal to the last byte (the most a compare
// costs); "vertices" the frame's vertex count.
void BM_HomeFrameCompare(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  Home* home = rig.Rebuild(10, 10);
  if (!Check(state, home, 10)) return;
  auto& app = rig.game().app();
  engine::DrawList a, b;
  engine::CanvasRenderer::Build(app.world(), app.renderer(), a);
  engine::CanvasRenderer::Build(app.world(), app.renderer(), b);
  if (!engine::SameDrawing(a, b)) return state.SkipWithError("two builds of one frame differ");
  size_t vertices = 0;
  for (auto& batch : a.Batches()) vertices += batch.vertices.size();
  for (auto _ : state) benchmark::DoNotOptimize(engine::SameDrawing(a, b));
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["batches"] = static_cast<double>(a.Batches().size());
}

// One arrow page from the doll in progress and back, each stepped and drawn frame by frame until
// the row rests; the time is per frame of the move ("frames" the frames of one page).
void BM_HomePageFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  const int finished = static_cast<int>(state.range(0));
  Home* home = rig.Rebuild(finished, finished);
  if (!Check(state, home, finished)) return;
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  if (!row) return state.SkipWithError("no carousel row");
  const bool drawn = state.range(1) != 0;
  long frames = 0, moves = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (moves % 2 == 0)
      row->OnClickPrevHome();
    else
      row->OnClickNextHome();
    int n = 0;
    for (; n < 120 && row->RunningMoves() > 0; ++n) rig.Frame(drawn);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += n;
    ++moves;
    state.PauseTiming();
    if (!Check(state, home, finished)) break;  // timing stays paused once skipped
    if (row->RunningMoves() != 0) {
      state.SkipWithError("the page did not settle");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = moves ? static_cast<double>(frames) / moves : 0;
  state.counters["ms_per_frame"] = frames ? seconds * 1e3 / frames : 0;
}

// Dolls, then 1 for frames drawn or 0 for frames only stepped (what the screen's code costs).
void Sizes(benchmark::internal::Benchmark* b) {
  for (int drawn : {0, 1}) {
    for (int finished : {10, 1000, 10000, kMostDolls}) b->Args({finished, drawn});
  }
  b->ArgNames({"dolls", "drawn"});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HomeSetUpAndFirstFrame)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_HomeIdleFrame)->Apply(Sizes)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_HomePageFrame)->Apply(Sizes)->Iterations(4);
BENCHMARK(BM_HomeRedrawUnchanged)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_HomeFrameCompare)->Unit(benchmark::kMicrosecond);

}  // namespace

POMELLE_BENCH_MAIN("home_bench", [] { return Rig::Get().why(); })
