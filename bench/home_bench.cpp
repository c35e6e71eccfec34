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
#include "support/game/GameHarness.h"

// The home screen of a player with 10, 1,000 and 9,999 (the most kept) finished dolls, the whole game
// in-process at 720 x 1280 on the off-screen GL renderer, every frame stepped and drawn (with a
// one-pixel read-back, so the rasteriser's work counts) and, apart, only stepped: setting the screen up with its first
// frame, one idle frame, and one arrow page frame by frame until the row rests; apart, the
// settled frame drawn again unchanged and the cost of comparing it. Each also
// reports the nodes under the carousel's row and stops when more than five figures live.
namespace {

constexpr int kMaxFigures = 5;
using Clock = std::chrono::steady_clock;

// One game for every benchmark: starting it and saving the dolls is not what is measured.
class Rig {
 public:
  static Rig& Get() {
    static Rig rig;
    return rig;
  }

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  GameHarness& game() { return *game_; }
  Home* home() const { return UIManager::Instance() ? UIManager::Instance()->Home() : nullptr; }

  void DestroyHome() {
    if (Home* h = home()) {
      engine::Tween::Kill(h->GetNode());
      engine::Destroy(h->GetNode());
    }
    game_->AdvanceFrames(1);
  }

  // A step and, when `drawn`, its frame drawn and finished on the device.
  void Frame(bool drawn = true) {
    game_->AdvanceFrames(1);
    if (!drawn) return;
    game_->app().Draw();
    Sync();
  }
  void Sync() {
    auto& renderer = static_cast<engine::SdlRenderer&>(game_->app().renderer());
    uint8_t px[4];
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.Handle(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  }

  void SetPlayer(int finished) {
    UserData::SetDollCompletedCount(finished);
    UserData::SetCurrentDollIndex(finished);
    UserData::SetDollStartCount(finished);
  }

  // A fresh home for `finished` dolls with the doll `selected` in the centre, settled.
  Home* Rebuild(int finished, int selected) {
    DestroyHome();
    SetPlayer(finished);
    UserData::SetCurrentDollIndex(selected);
    UIManager::Instance()->ShowHome();
    game_->AdvanceSeconds(1.2);
    Frame();
    return home();
  }

 private:
  Rig() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game_ = std::make_unique<GameHarness>(HarnessOptions{.width = 720, .height = 1280});
    if (!game_->Start()) {
      why_ = "the game did not start (no off-screen video?)";
      return;
    }
    UserData::SetIsSkipHome(false);
    UserData::SetIsFirstInHome(false);
    SetPlayer(10);
    DataController* data = DataController::Instance();
    if (!data) {
      why_ = "no data store";
      return;
    }
    // One save pads the list with random finished dolls up to the longest list it keeps; dolls
    // beyond it take the fallback outfit.
    data->SaveDollData({data->GetDefaultSkin(0), 0}, DataController::kMaxPaddedDolls - 1);
    game_->AdvanceFrames(1);
    Loading* loading = UIManager::Instance()->_loading.Get();
    if (!loading) {
      why_ = "no loading screen";
      return;
    }
    loading->DoneLoading();
    for (int i = 0; i < 600 && !home(); ++i) game_->AdvanceFrames(1);
    game_->AdvanceSeconds(1.2);
    ok_ = home() != nullptr;
    if (!ok_) why_ = "the game did not reach home";
  }

  std::unique_ptr<GameHarness> game_;
  bool ok_ = false;
  std::string why_;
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
}

// The settled home's frame drawn again with no step between: the frame has not changed.
void BM_HomeRedrawUnchanged(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  Home* home = rig.Rebuild(10, 10);
  if (!Check(state, home, 10)) return;
  rig.Frame();
  for (auto _ : state) rig.game().app().Draw();
  rig.Sync();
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
    // The stored counts stop at kMaxDollIndex: more finished dolls than that cannot be kept.
    for (int finished : {10, 1000, UserData::kMaxDollIndex}) b->Args({finished, drawn});
  }
  b->ArgNames({"dolls", "drawn"});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HomeSetUpAndFirstFrame)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_HomeIdleFrame)->Apply(Sizes)->MinTime(0.5);
BENCHMARK(BM_HomePageFrame)->Apply(Sizes)->Iterations(4);
BENCHMARK(BM_HomeRedrawUnchanged)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_HomeFrameCompare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A bench that cannot run says why and fails, rather than printing an empty table.
  if (!Rig::Get().ok()) {
    std::fprintf(stderr, "home_bench cannot run: %s\n", Rig::Get().why().c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
