#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "support/BenchMain.h"

using namespace engine;

namespace {

// The designer dolls' default outfits.
const char* const kLooks[] = {"0101010001000100010000000100", "0205040004000300030000000300",
                              "03090703ne00ne00060000000602", "0412100008020700080000000800"};

// A world with the shipped figures' resources.
struct Scene {
  Scene() {
    Log::SetStderrLevel(LogLevel::Error);  // catalogue items without art are reported once each
    Resources::SetRoot(bench::AssetsFolder() / "Resources");
    world = std::make_unique<World>();
  }
  DollController* Doll(int look) {
    Node* n = Node::Create("Doll");
    n->AddComponent<SkeletonGraphic>()->Load("Figures/Doll/Doll");
    auto* doll = n->AddComponent<DollController>();
    doll->SetDollData(DataController::ConvertStringToListSkinData(kLooks[look % 4]));
    return doll;
  }
  std::unique_ptr<World> world;
};

}  // namespace

// One item change on the doll: a new combined skin from the base skin and the 15 worn links,
// set on the figure, slots back to the setup pose.
static void BM_DollRecompose(benchmark::State& state) {
  Scene scene;
  DollController* doll = scene.Doll(1);
  const std::string hair[] = {"hair/hair00", "hair/hair05"};
  int step = 0;
  for (auto _ : state) {
    doll->ChangeSkin(hair[step++ & 1], Configs::ITEM_TYPE::HAIR);
    benchmark::DoNotOptimize(doll->CombinedSkin());
  }
  state.counters["entries"] = static_cast<double>(doll->CombinedSkin()->Entries().size());
}
BENCHMARK(BM_DollRecompose);
// Fixed counts for instruction counting under callgrind: the difference of the two is per recompose.
BENCHMARK(BM_DollRecompose)->Iterations(1000);
BENCHMARK(BM_DollRecompose)->Iterations(3000);

// One frame of five dolls in their outfits, playing idle: animation step and draw into a list.
static void BM_FiveDollsUpdateAndDraw(benchmark::State& state) {
  Scene scene;
  RecordingRenderer renderer;
  std::vector<DollController*> dolls;
  for (int i = 0; i < 5; ++i) {
    dolls.push_back(scene.Doll(i));
    dolls.back()->ChangeAnimPose(Configs::DOLL_ANIM_STATE::IDLE);
    dolls.back()->node().SetAnchoredPosition({-280.0f + 140 * i, 0});
  }
  DrawList list;
  DrawContext ctx{list, renderer, Mat3{0.3f, 0, 0, -0.3f, 360, 900}, 1};
  for (auto* d : dolls) d->Figure()->Draw(ctx);  // the first draw loads the pictures
  size_t quads = 0;
  for (auto _ : state) {
    SkeletonGraphic::StepAll(1.0f / 60);
    list.Clear();
    for (auto* d : dolls) d->Figure()->Draw(ctx);
    quads = 0;
    for (auto& b : list.Batches()) quads += b.vertices.size() / 4;
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_FiveDollsUpdateAndDraw);

POMELLE_BENCH_MAIN("figures_bench", bench::MissingAssets)
