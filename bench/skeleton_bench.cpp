#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/BenchMain.h"
#include "support/TempDir.h"

using namespace engine;
using nlohmann::json;

namespace {

// The doll's item categories, the slots each item draws into, and 12 items per category.
struct Category {
  const char* name;
  int slots;
};
const Category kCategories[] = {{"skin", 8},      {"hair", 3},   {"eyes", 2},  {"dress", 4},   {"top", 3},
                                {"coat", 3},      {"bottom", 2}, {"socks", 2}, {"shoes", 2},   {"headaccessory", 1},
                                {"accessory", 1}, {"hand", 2},   {"mouth", 1}, {"earring", 2}, {"dirty", 3}};
constexpr int kItems = 12;

// Appends rather than operator+: GCC 12 at -O2 warns falsely (-Wrestrict) on chained string sums.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
  std::string s;
  (s.append(parts), ...);
  return s;
}
std::string Num(int i) { return std::to_string(i); }
constexpr int kPictures = 8;

std::string Item(const char* category, int item) {
  return Cat(category, "/", category, item < 10 ? "0" : "", Num(item));
}

// A doll-sized skeleton: 24 bones, 39 slots, about 180 skins, an idle loop keying every bone
// with curves and a blink.
json DollJson() {
  json bones = json::array({{{"name", "root"}}});
  for (int i = 1; i < 24; ++i) {
    bones.push_back({{"name", Cat("b", Num(i))},
                     {"parent", i < 4 ? std::string("root") : Cat("b", Num(i / 2))},
                     {"x", 10 * (i % 5)},
                     {"y", 30},
                     {"rotation", i % 7}});
  }
  json slots = json::array(), skins = json::object();
  int slot = 0;
  for (auto& c : kCategories) {
    for (int item = -1; item < kItems; ++item) {
      std::string skin = item < 0 ? Cat(c.name, "/", c.name, "none") : Item(c.name, item);
      for (int k = 0; k < c.slots; ++k) {
        std::string slotName = Cat(c.name, Num(k));
        skins[skin][slotName][slotName] = {{"sprite", Cat("p", Num((slot + k + item + 1) % kPictures))},
                                           {"x", 3 * k},
                                           {"y", 5 * k},
                                           {"width", 60},
                                           {"height", 90}};
      }
    }
    for (int k = 0; k < c.slots; ++k, ++slot) {
      std::string slotName = Cat(c.name, Num(k));
      slots.push_back({{"name", slotName},
                       {"bone", slot % 24 == 0 ? std::string("root") : Cat("b", Num(slot % 24))},
                       {"attachment", slotName}});
    }
  }
  skins["skindefault"] = skins["skin/skin00"];
  json idle = {{"bones", json::object()}};
  for (int i = 1; i < 24; ++i) {
    idle["bones"][Cat("b", Num(i))]["rotate"] = {{{"time", 0}, {"angle", 0}, {"curve", {0.4, 0, 0.6, 1}}},
                                                 {{"time", 1.5}, {"angle", 3}, {"curve", {0.4, 0, 0.6, 1}}},
                                                 {{"time", 3}, {"angle", 0}}};
  }
  idle["bones"]["b1"]["translate"] = {
      {{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1.5}, {"x", 0}, {"y", 4}}, {{"time", 3}, {"x", 0}, {"y", 0}}};
  idle["slots"]["eyes0"]["attachment"] = {
      {{"time", 0}, {"name", "eyes0"}}, {{"time", 2.8}, {"name", nullptr}}, {{"time", 2.9}, {"name", "eyes0"}}};
  return {{"images", "Bench/"}, {"bones", bones}, {"slots", slots}, {"skins", skins}, {"animations", {{"Idle", idle}}}};
}

std::shared_ptr<const SkeletonData> Doll() {
  static auto data = SkeletonData::FromJson(DollJson(), "Bench/doll");
  return data;
}

}  // namespace

// A doll's recomposition after one item change: a new combined skin from the base skin and the
// 15 worn items (found by name), set on the figure, slots back to the setup pose.
static void BM_RecomposeDollSkin(benchmark::State& state) {
  auto data = Doll();
  Skeleton skeleton(data);
  auto base = std::make_shared<Skin>("character-base");
  base->AddSkin(*data->FindSkin("skindefault"));
  for (auto& c : kCategories) base->AddSkin(*data->FindSkin(Item(c.name, 0)));
  // The figure holds its item names as strings already; building them is not part of the cost.
  std::vector<std::vector<std::string>> names(kItems);
  for (int i = 0; i < kItems; ++i) {
    for (auto& c : kCategories) names[i].push_back(Item(c.name, i));
  }
  int step = 0;
  for (auto _ : state) {
    auto combined = std::make_shared<Skin>("character-combined");
    combined->AddSkin(*base);
    for (auto& name : names[step % kItems]) combined->AddSkin(*data->FindSkin(name));
    skeleton.SetSkin(std::move(combined));
    skeleton.SetSlotsToSetupPose();
    benchmark::DoNotOptimize(skeleton.Slots().data());
    ++step;
  }
  state.counters["slots"] = data->SlotCount();
  state.counters["skinsAdded"] = 1 + static_cast<double>(std::size(kCategories));
}
BENCHMARK(BM_RecomposeDollSkin);
// Fixed counts for instruction counting under callgrind: the difference of the two is per recompose.
BENCHMARK(BM_RecomposeDollSkin)->Iterations(1000);
BENCHMARK(BM_RecomposeDollSkin)->Iterations(3000);

// One frame of five dolls: animation step (tracks, pose, world transforms) and draw into a list.
static void BM_UpdateAndDrawFiveDolls(benchmark::State& state) {
  static TempFolder folder("pomelle_skeleton_bench");  // one per process: loaded pictures keep their paths
  const std::filesystem::path& dir = folder.path();
  std::filesystem::create_directories(dir / "Bench");
  for (int i = 0; i < kPictures; ++i) {
    std::ofstream(dir / "Bench" / Cat("p", Num(i), ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fff"/></svg>)";
  }
  Resources::SetRoot(dir);
  auto world = std::make_unique<World>();
  RecordingRenderer renderer;
  std::vector<SkeletonGraphic*> dolls;
  for (int i = 0; i < 5; ++i) {
    auto* g = Node::Create(Cat("Doll", Num(i)))->AddComponent<SkeletonGraphic>();
    g->SetData(Doll());
    auto combined = std::make_shared<Skin>("character-combined");
    combined->AddSkin(*Doll()->FindSkin("skindefault"));
    for (auto& c : kCategories) combined->AddSkin(*Doll()->FindSkin(Item(c.name, i)));
    g->skeleton()->SetSkin(combined);
    g->state()->SetAnimation(0, "Idle", true);
    g->node().SetLocalRotation(i * 5.0f);
    dolls.push_back(g);
  }
  DrawList list;
  DrawContext ctx{list, renderer, Mat3{1, 0, 0, -1, 360, 640}, 1};
  for (auto* g : dolls) g->Draw(ctx);  // first draw loads the pictures
  size_t quads = 0;
  for (auto _ : state) {
    SkeletonGraphic::StepAll(1.0f / 60);
    list.Clear();
    for (auto* g : dolls) g->Draw(ctx);
    quads = 0;
    for (auto& b : list.Batches()) quads += b.vertices.size() / 4;
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["batches"] = static_cast<double>(list.Batches().size());
  world.reset();
  Resources::SetRoot("assets/Resources");
}
BENCHMARK(BM_UpdateAndDrawFiveDolls);

POMELLE_BENCH_MAIN("skeleton_bench")
