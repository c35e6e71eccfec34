#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/ui/DollSelection.h"
#include "game/ui/DollSelectionContent.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/game/GameHarness.h"

// The home screen of a player with 10,000 finished dolls, the whole game headless in-process:
// building the screen (UIManager::ShowHome, alone and with the first frame that lays it out),
// one arrow page stepped until the row is at rest, and one idle frame. Each checks that the
// carousel keeps at most five figures alive whatever the length of the row.
namespace {

constexpr int kFinished = 10000;
constexpr int kMaxFigures = 5;

struct Figures {
  size_t dolls = 0;
  size_t skeletons = 0;
};

Figures CountFigures(const Home& home) {
  const engine::Node& n = home.node();
  return {n.GetComponentsInChildren<DollController>(true).size(),
          n.GetComponentsInChildren<engine::SkeletonGraphic>(true).size()};
}

// True (and the benchmark stopped) when the figures under home are over the bound.
bool TooManyFigures(benchmark::State& state, const Home* home, const char* when) {
  if (!home) {
    state.SkipWithError((std::string("no home screen ") + when).c_str());
    return true;
  }
  Figures f = CountFigures(*home);
  state.counters["dolls_" + std::string(when)] = static_cast<double>(f.dolls);
  state.counters["skeletons_" + std::string(when)] = static_cast<double>(f.skeletons);
  // A doll figure may be built of several skeletons; the bound is on figures.
  if (f.dolls > static_cast<size_t>(kMaxFigures)) {
    state.SkipWithError((std::to_string(f.dolls) + " live figures " + when).c_str());
    return true;
  }
  return false;
}

// One game for every benchmark: starting it and saving 10,000 dolls is not what is measured.
class Rig {
 public:
  static Rig& Get() {
    static Rig rig;
    return rig;
  }

  bool ok() const { return ok_; }
  GameHarness& game() { return *game_; }
  Home* home() const { return UIManager::Instance() ? UIManager::Instance()->Home() : nullptr; }

  void DestroyHome() {
    if (Home* h = home()) {
      engine::Tween::Kill(h->GetNode());
      engine::Destroy(h->GetNode());
    }
    game_->AdvanceFrames(1);
  }

  // A fresh home with `selected` in the centre, settled: the cover gone, the scale tweens done.
  Home* Rebuild(int selected) {
    DestroyHome();
    UserData::SetCurrentDollIndex(selected);
    UIManager::Instance()->ShowHome();
    game_->AdvanceSeconds(1.2);
    return home();
  }

 private:
  Rig() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    game_ = std::make_unique<GameHarness>();
    if (!game_->Start()) return;
    UserData::SetIsSkipHome(false);
    UserData::SetDollCompletedCount(kFinished);
    UserData::SetCurrentDollIndex(kFinished);
    UserData::SetDollStartCount(kFinished);
    UserData::SetIsFirstInHome(false);
    DataController* data = DataController::Instance();
    if (!data) return;
    // One save pads the list with random finished dolls up to the last one the list can hold;
    // the doll in progress beyond it takes the fallback outfit.
    data->SaveDollData({data->GetDefaultSkin(0), 0}, DataController::kMaxPaddedDolls - 1);
    game_->AdvanceFrames(1);
    Loading* loading = UIManager::Instance()->_loading.Get();
    if (!loading) return;
    loading->DoneLoading();
    for (int i = 0; i < 600 && !home(); ++i) game_->AdvanceFrames(1);
    game_->AdvanceSeconds(1.2);
    ok_ = home() && home()->_listDoll.size() == static_cast<size_t>(kFinished + 2);
  }

  std::unique_ptr<GameHarness> game_;
  bool ok_ = false;
};

bool Ready(benchmark::State& state) {
  if (Rig::Get().ok()) return true;
  state.SkipWithError("the game did not reach home with 10,000 finished dolls");
  return false;
}

// ShowHome on a player with 10,000 finished dolls and the doll in progress selected.
void BM_HomeSetUp(benchmark::State& state, bool withFirstFrame) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  UserData::SetCurrentDollIndex(kFinished);
  for (auto _ : state) {
    state.PauseTiming();
    rig.DestroyHome();
    state.ResumeTiming();
    UIManager::Instance()->ShowHome();
    if (withFirstFrame) rig.game().AdvanceFrames(1);
    state.PauseTiming();
    Home* home = rig.home();
    bool bad = TooManyFigures(state, home, "after_setup");
    if (!bad && home->_listDoll.size() != static_cast<size_t>(kFinished + 2)) {
      state.SkipWithError("the row does not hold an entry per finished doll");
      bad = true;
    }
    state.ResumeTiming();
    if (bad) break;
  }
}
BENCHMARK_CAPTURE(BM_HomeSetUp, ShowHome, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_HomeSetUp, ShowHomeAndFirstFrame, true)->Unit(benchmark::kMillisecond)->Iterations(5);

// One arrow page from the selection given as the argument, stepped frame by frame until the
// row's move is over; pages alternate next and previous so the row stays put across iterations.
void BM_HomePageMove(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  const int selected = static_cast<int>(state.range(0));
  Home* home = rig.Rebuild(selected);
  if (TooManyFigures(state, home, "after_setup")) return;
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  if (!row) return state.SkipWithError("no carousel row");
  // From the doll in progress only the previous page is a doll; elsewhere go on to the next.
  const bool forwardFirst = selected < kFinished;
  int frames = 0, moves = 0;
  for (auto _ : state) {
    bool forward = (moves % 2 == 0) == forwardFirst;
    if (forward) row->OnClickNextHome();
    else row->OnClickPrevHome();
    for (int i = 0; i < 120 && row->RunningMoves() > 0; ++i, ++frames) rig.game().AdvanceFrames(1);
    ++moves;
    state.PauseTiming();
    bool bad = TooManyFigures(state, home, "after_move");
    if (!bad && row->RunningMoves() > 0) {
      state.SkipWithError("the page move did not finish in two seconds");
      bad = true;
    }
    state.ResumeTiming();
    if (bad) break;
  }
  state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / moves : 0;
}
BENCHMARK(BM_HomePageMove)->Arg(kFinished)->Arg(kFinished / 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One frame of the settled home screen: what the row costs while nothing moves.
void BM_HomeIdleFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  Rig& rig = Rig::Get();
  Home* home = rig.Rebuild(kFinished);
  if (TooManyFigures(state, home, "after_setup")) return;
  for (auto _ : state) rig.game().AdvanceFrames(1);
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
