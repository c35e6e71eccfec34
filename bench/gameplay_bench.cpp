#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "support/BenchMain.h"
#include "support/Fill.h"
#include "support/OffscreenStage.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

// The dress-up screen on a 720 x 1280 canvas in the step with the longest catalogue (dress or top,
// every tile made and laid out, the doll framed and idling): a whole frame through the engine
// (world step, canvas walk, draw list, renderer) beside the raw SDL_RenderGeometry of the same
// triangles, one call per batch, and the engine's frame again with SDL's shaders in place of its
// own. Each frame ends with a one-pixel read-back so the GPU work counts.
namespace {

struct Scene : OffscreenStage {
  std::unique_ptr<PreferenceStore> prefs;
  TempFolder dir{"pomelle_gameplay_bench"};
  size_t tiles = 0;
  bool ok = false;

  Scene() {
    if (!Open()) return;
    Resources::SetRoot(bench::AssetsFolder() / "Resources");
    prefs = std::make_unique<PreferenceStore>(dir / "prefs.json");
    PlayerPrefs::Use(prefs.get());

    std::ifstream in(bench::AssetsFolder() / "Resources/DefaultData/DefaultDollData.json");
    std::stringstream designer;
    designer << in.rdbuf();
    auto* data = Node::Create("DataController")->AddComponent<DataController>();
    data->StartUp(dir.path(), "1.0", designer.str());
    Node* canvas = AddCanvas();
    GameController* game = InstantiateAs<GameController>(*Resources::LoadTemplate("UI/GamePlay/GamePlay"), canvas);
    if (!game) return;
    UserData::SetIsSkipHome(false);
    UserData::SetDollStartCount(0);
    // An outfit changed up to the earring lets the gameplay resume at the dress step.
    std::string code = UserData::CurrentDollSkinData();
    code.replace(26, 2, code.substr(26, 2) == "01" ? "02" : "01");
    UserData::SetCurrentDollSkinData(code);
    UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::DRESS_TOP);
    game->SetUpGamePlay();
    for (int i = 0; i < 90; ++i) world->Step(1.0 / 60);  // panel in, doll framed, pictures decoded
    tiles = game->CurrentItems().size();
    ok = tiles > 0;
  }
  ~Scene() {
    world.reset();  // before the preferences go
    PlayerPrefs::Use(nullptr);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

double g_rawNs = 0;

void BM_GameplayRawTriangles(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no gameplay screen");
  s.Build();
  struct Call {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::optional<SDL_Rect> clip;
  };
  std::vector<Call> calls;
  size_t triangles = 0;
  for (const auto& b : s.list.Batches()) {
    Call c{b.texture ? b.texture->Handle() : nullptr, {}, b.indices, std::nullopt};
    for (const auto& v : b.vertices) {
      auto u8 = [](float f) { return static_cast<Uint8>(f * 255); };
      c.verts.push_back({{v.position.x, v.position.y},
                         {u8(v.color.r), u8(v.color.g), u8(v.color.b), u8(v.color.a)},
                         {v.uv.x, v.uv.y}});
    }
    if (b.clip) c.clip = SDL_Rect{int(b.clip->x), int(b.clip->y), int(b.clip->width), int(b.clip->height)};
    triangles += b.indices.size() / 3;
    calls.push_back(std::move(c));
  }
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(s.renderer->Handle(), 255, 248, 240, 255);
    SDL_RenderClear(s.renderer->Handle());
    for (const Call& c : calls) {
      SDL_RenderSetClipRect(s.renderer->Handle(), c.clip ? &*c.clip : nullptr);
      SDL_RenderGeometry(s.renderer->Handle(), c.texture, c.verts.data(), static_cast<int>(c.verts.size()),
                         c.indices.data(), static_cast<int>(c.indices.size()));
    }
    SDL_RenderSetClipRect(s.renderer->Handle(), nullptr);
    s.Sync();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  g_rawNs = total / std::max<int64_t>(1, state.iterations());
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["calls"] = static_cast<double>(calls.size());
  state.counters["tiles"] = static_cast<double>(s.tiles);
  state.SetLabel(s.renderer->Name());
}

void GameplayFrame(benchmark::State& state, bool ownShaders) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no gameplay screen");
  s.renderer->SetOwnShaders(ownShaders);
  if (ownShaders && !s.renderer->OwnShaders()) return state.SkipWithError("own shaders not in use");
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    s.world->Step(1.0 / 60);
    s.DrawFrame();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  double engineNs = total / std::max<int64_t>(1, state.iterations());
  if (g_rawNs > 0) state.counters["engine_over_raw"] = engineNs / g_rawNs;
  state.counters["batches"] = static_cast<double>(s.list.Batches().size());
  const bench::Fill fill = bench::FillOf(s.list);
  state.counters["screens_filled"] = fill.screens;
  state.counters["opaque_share"] = fill.opaqueShare;
  state.counters["one_to_one_screens"] = fill.oneToOneScreens;
  state.counters["one_to_one_batches"] = fill.oneToOneBatches;
  state.SetLabel(s.renderer->Name());
  s.renderer->SetOwnShaders(true);
}

void BM_GameplayFrame(benchmark::State& state) { GameplayFrame(state, true); }
// The same frame with every batch through SDL's geometry and shader: what the own shaders save.
void BM_GameplayFrameSdlShaders(benchmark::State& state) { GameplayFrame(state, false); }

// A tile tapped and the frame it happens in: the outfit change, the history step and its file
// written whole (atomic, synced) at the frame's end, with the history at its full hundred picks.
// The frame budget is 16.7 ms.
void BM_GameplayPickFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) return state.SkipWithError("no gameplay screen");
  GameController* game = GameController::Instance();
  std::vector<std::pair<std::string, Configs::ITEM_TYPE>> picks;
  for (const auto& tile : game->CurrentItems()) {
    if (tile->IsReward() || tile->IsDailyReward()) continue;
    picks.emplace_back(tile->GetItemName(), tile->CatalogueType());
    if (picks.size() == 2) break;
  }
  if (picks.size() < 2) return state.SkipWithError("no two free tiles");
  size_t n = 0;
  auto pick = [&] {
    const auto& [name, type] = picks[n++ % 2];
    game->ChosenItem(name, type, Configs::PROGRESS_TYPE::DRESS_TOP, false);
  };
  for (int i = 0; i < PickHistory::kMaxPicks + 2; ++i) pick();
  s.world->Step(1.0 / 60);
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pick();
    s.world->Step(1.0 / 60);
    s.DrawFrame();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    if (game->History().Dirty()) return state.SkipWithError("the history was not written in the frame");
  }
  state.counters["picks_kept"] = game->History().Picks();
  state.counters["budget_share"] = total / std::max<int64_t>(1, state.iterations()) / 16.7e6;
  state.SetLabel(s.renderer->Name());
}

// The history write alone: one more pick recorded and the whole hundred-pick file replaced.
void BM_PickHistoryWrite(benchmark::State& state) {
  TempFolder dir{"pomelle_history_bench"};
  PickHistory history;
  std::string outfit(28, '0');
  history.Open(dir / "History/Doll0.json", {outfit, 0});
  for (int i = 0; i < PickHistory::kMaxPicks; ++i) history.Record({outfit, i + 1});
  int n = 0;
  for (auto _ : state) {
    history.Record({outfit, n++ % 2 ? 1 : 2});
    if (!history.Flush()) return state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(history.ToJson().size());
}

}  // namespace

BENCHMARK(BM_GameplayRawTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameplayFrameSdlShaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameplayPickFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickHistoryWrite)->Unit(benchmark::kMillisecond);

POMELLE_BENCH_MAIN("gameplay_bench", []() -> std::string {
  if (std::string missing = bench::MissingAssets(); !missing.empty()) return missing;
  if (TheScene().ok) return {};
  return TheScene().why.empty() ? "no gameplay screen" : TheScene().why;
})
