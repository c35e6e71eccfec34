#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/BenchMain.h"
#include "support/GameStage.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

// The frames where pictures are drawn for the first time: the loading screen handing over to home,
// the dress-up screen opened from home (its background and panels first drawn) and each background
// picked in the background step. The whole game in-process at 720 x 1280 on the off-screen GL renderer,
// every frame stepped, drawn and presented with a one-pixel read-back. Each iteration starts a
// fresh game, so every picture is new to its renderer; the manual time is the one frame measured.
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double TimedFrame(GameStage& stage) {
  const Clock::time_point t0 = Clock::now();
  stage.Frame();
  return Ms(Clock::now() - t0);
}

// A game at home, its frame drawn once: the loading screen's, home's and the dress-up screen's
// pictures are on the renderer.
std::unique_ptr<GameStage> AtHome(benchmark::State& state) {
  auto stage = std::make_unique<GameStage>(GameStage::Options{.finished = 10, .adsOff = true});
  if (!stage->ok()) {
    state.SkipWithError(stage->why().c_str());
    return nullptr;
  }
  stage->Frame();
  return stage;
}

// The run's time is its longest frame (ms); the frame it came at and the median go beside it.
void ReportFrames(benchmark::State& state, const std::vector<double>& frames) {
  const auto worst = std::max_element(frames.begin(), frames.end());
  state.SetIterationTime(*worst / 1000.0);
  state.counters["worst_at"] = static_cast<double>(worst - frames.begin());
  std::vector<double> sorted = frames;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
}

// A returning player: the loading screen drawn until it hands over to home behind the wipe, which
// uncovers the dress-up screen built under it (drawn only where home does not cover it); every
// frame drawn for 2 s after. The longest frame,
// the frame it came at (0: the handover) and the median frame, for scale.
void BM_LoadingHandOver(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempFolder dir{"pomelle_dressup_open_bench"};
    {
      nlohmann::json s = {{"analytics", {{"checkLatency", 0.1}}}, {"ads", {{"enabled", false}}}};
      std::ofstream(dir / "services.json") << s.dump(2);
    }
    GameHarness game(
        HarnessOptions{.dataDir = dir.path(), .assetsDir = bench::AssetsFolder(), .width = 720, .height = 1280});
    if (!game.Start()) {
      state.SkipWithError("the game did not start");
      break;
    }
    UserData::SetIsSkipHome(false);
    UserData::SetIsFirstInHome(false);
    GameStage::SetPlayer(10);
    if (DataController* data = DataController::Instance()) data->SaveDollData({data->GetDefaultSkin(0), 0}, 10);
    auto frame = [&game] {
      const Clock::time_point t0 = Clock::now();
      game.AdvanceFrames(1);
      game.app().Draw();
      uint8_t px[4];
      SDL_Rect r{0, 0, 1, 1};
      SDL_RenderReadPixels(static_cast<engine::SdlRenderer&>(game.app().renderer()).Handle(), &r,
                           SDL_PIXELFORMAT_RGBA32, px, 4);
      return Ms(Clock::now() - t0);
    };
    for (int i = 0; i < 3; ++i) frame();  // the loading screen's own pictures
    Loading* loading = UIManager::Instance() ? UIManager::Instance()->_loading.Get() : nullptr;
    if (!loading) {
      state.SkipWithError("no loading screen");
      break;
    }
    loading->DoneLoading();
    std::vector<double> frames;
    for (int i = 0; i < 2 * 60; ++i) frames.push_back(frame());
    if (!UIManager::Instance()->Home()) {
      state.SkipWithError("the game did not reach home");
      break;
    }
    ReportFrames(state, frames);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadingHandOver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Home's play through the wipe to the first step's tiles, home's frame drawn before: the longest
// frame on the way (where the dress-up screen is first drawn), the frame it came at and the median.
void BM_DressUpFromHome(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<GameStage> stage = AtHome(state);
    if (!stage) break;
    GameController* gc = GameController::Instance();
    stage->home()->OnClickPlay();
    std::vector<double> frames;
    for (int i = 0; i < 10 * 60 && !gc->IsItemsFrameShown(); ++i) frames.push_back(TimedFrame(*stage));
    if (!gc->IsItemsFrameShown()) {
      state.SkipWithError("the dress-up screen never showed its tiles");
      break;
    }
    ReportFrames(state, frames);
    stage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DressUpFromHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Background `range(0)` picked in the dress-up screen: the frame that first draws it, then the
// same pick again (its picture already on the renderer) as "again_ms".
void BM_BackgroundFirstPick(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<GameStage> stage = AtHome(state);
    if (!stage) break;
    if (!stage->OpenDressUp()) {
      state.SkipWithError(stage->why().c_str());
      break;
    }
    GameController* gc = GameController::Instance();
    for (int i = 0; i < 3; ++i) stage->Frame();  // the screen as it stands, drawn and settled
    gc->SetBG(index, true);
    const double first = TimedFrame(*stage);
    gc->SetBG(index == 0 ? 1 : 0, true);
    stage->Frame();
    gc->SetBG(index, true);
    state.counters["again_ms"] = TimedFrame(*stage);
    state.SetIterationTime(first / 1000.0);
    stage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BackgroundFirstPick)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Each picture of tools/backdrops/pictures.txt decoded by the engine: as the PNG the game loads
// (range(1) = 0) and rasterised from its SVG at the same size (range(1) = 1). Needs the source tree.
struct Backdrop {
  std::string svg, png;
};

std::vector<Backdrop> Backdrops() {
  std::vector<Backdrop> list;
  std::ifstream in(bench::AssetsFolder() / ".." / "tools" / "backdrops" / "pictures.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Backdrop b;
    if (line.empty() || line[0] == '#' || !(fields >> b.svg >> b.png)) continue;
    list.push_back(b);
  }
  return list;
}

void BM_Decode(benchmark::State& state) {
  static const std::vector<Backdrop> list = Backdrops();
  const size_t index = static_cast<size_t>(state.range(0));
  if (index >= list.size()) {
    state.SkipWithError("no such line in tools/backdrops/pictures.txt");
    return;
  }
  const std::filesystem::path png = bench::AssetsFolder() / "Resources" / list[index].png;
  const std::filesystem::path svg = bench::AssetsFolder() / ".." / "tools" / "backdrops" / list[index].svg;
  state.SetLabel(list[index].png);
  for (auto _ : state) {
    engine::ImageData image;
    const bool ok =
        state.range(1) == 0 ? engine::ImageCodec::Decode(png, image) : engine::ImageCodec::DecodeSvg(svg, 0, 0, image);
    if (!ok) {
      state.SkipWithError("cannot decode");
      break;
    }
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_Decode)->ArgsProduct({benchmark::CreateDenseRange(0, 17, 1), {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

POMELLE_BENCH_MAIN("dressup_open_bench")
