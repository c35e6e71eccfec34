#pragma once
// A doll or prince figure on the shipped skeletons, over a data store started on a temporary
// folder, for the figure controller tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"
#include "support/game/DataSupport.h"

namespace figures_test {

// One designer doll whose default outfit is `defaultSkin` (its bottom characters are what a top
// put on after a dress brings back).
inline std::string DesignerText(const std::string& defaultSkin) {
  DefaultData d = data_test::SmallDesignerData();
  d.ListDefaultDollData.resize(1);
  d.ListDefaultDollData[0].DefaultSkin = defaultSkin;
  return DataJson::Dump(DataJson::ToJson(d));
}

// A doll's slots in the plain look the dress rules start from: skin 00 and the first hair, eyes,
// top, bottom and mouth, the other slots empty; `changes` are put over it.
inline std::vector<std::string> PlainLook(std::vector<std::pair<Configs::ITEM_TYPE, std::string>> changes = {}) {
  using T = Configs::ITEM_TYPE;
  std::vector<std::string> look(DollController::kSlotCount);
  changes.insert(changes.begin(), {{T::SKIN, "skin/skin00"},
                                   {T::HAIR, "hair/hair00"},
                                   {T::EYES, "eyes/eyes00"},
                                   {T::TOP, "top/top00"},
                                   {T::BOTTOM, "bottom/bottom00"},
                                   {T::MOUTH, "mouth/mouth00"}});
  for (auto& [t, link] : changes) look[static_cast<size_t>(t)] = link;
  return look;
}

class FigureTest : public data_test::DataStoreTest {
 protected:
  void SetUp() override {
    DataStoreTest::SetUp();
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    engine::SkeletonData::ClearCache();
    StartStore("0101010001000100010000000100");
  }
  void TearDown() override {
    DataStoreTest::TearDown();
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(savedRoot_);
  }

  DataController* StartStore(const std::string& defaultSkin) {
    DataController* dc = Start("1.0", DesignerText(defaultSkin));
    dc->_smallBlinkEffect = engine::Resources::LoadTemplate("Effects/BlinkSmall");
    dc->_largeBlinkEffect = engine::Resources::LoadTemplate("Effects/BlinkLarge");
    dc->_shuffleEffect = engine::Resources::LoadTemplate("Effects/ShuffleEffect");
    return dc;
  }

  // The figure gets its data before the controller wakes, as a template does.
  template <typename Controller>
  Controller* Make(const char* skeleton, const char* name) {
    engine::Node* n = engine::Node::Create(name);
    auto* g = n->AddComponent<engine::SkeletonGraphic>();
    EXPECT_TRUE(g->Load(skeleton));
    return n->AddComponent<Controller>();
  }
  // The doll as the screens make it: from its template, with its blink points.
  DollController* MakeDoll() {
    auto t = engine::Resources::LoadTemplate("UI/Home/DollFigure");
    EXPECT_TRUE(t);
    return t ? engine::InstantiateAs<DollController>(*t) : nullptr;
  }
  PrinceController* MakePrince() { return Make<PrinceController>("Figures/Prince/Prince", "Prince"); }

  // The picture a slot draws now ("" for none), as the resource path's last part.
  static std::string Shown(DollController& doll, const char* slot) {
    engine::Slot* s = doll.Figure()->skeleton()->FindSlot(slot);
    EXPECT_NE(s, nullptr) << slot;
    if (!s || !s->attachment) return "";
    const std::string& path = s->attachment->spritePath;
    return path.substr(path.find_last_of('/') + 1);
  }

 private:
  std::filesystem::path savedRoot_;
};

}  // namespace figures_test
