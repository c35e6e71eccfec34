#pragma once
// A data store on a temporary folder with its own preference store, for the doll data tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/data/DataJson.h"
#include "support/EngineFixture.h"
#include "support/StorageSupport.h"

namespace data_test {

inline ItemData Item(Configs::ITEM_TYPE t, const std::string& name) { return ItemData{t, name}; }

// Two designer dolls; hair07 and top03 need an ad, hair09 and dress02 come with the daily reward.
inline DefaultData SmallDesignerData() {
  using T = Configs::ITEM_TYPE;
  DefaultData d;
  d.DataVersion = 3;
  d.DefaultRewardData.HairData = {Item(T::HAIR, "hair07")};
  d.DefaultRewardData.DressTopData = {Item(T::TOP, "top03")};
  d.DefaultDailyRewardData.HairData = {Item(T::HAIR, "hair09")};
  d.DefaultDailyRewardData.DressTopData = {Item(T::DRESS, "dress02")};
  d.ListDefaultPoseData = {PoseData{0, 0}, PoseData{1, 0}};
  DefaultDollData a{"0101010001000100010000000100", {}};
  a.DefaultCatalogueData.HairData = {Item(T::HAIR, "hair01"), Item(T::HAIR, "hair07"), Item(T::HAIR, "hair09")};
  DefaultDollData b{"0205040305000000030000000300", {}};  // wears dress03
  d.ListDefaultDollData = {a, b};
  return d;
}

inline bool HasName(const std::vector<ItemData>& list, const std::string& name) {
  for (const auto& i : list) {
    if (i.ItemName == name) return true;
  }
  return false;
}

inline std::string SmallDesignerText() { return DataJson::Dump(DataJson::ToJson(SmallDesignerData())); }

class DataStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    OpenPrefs();
  }
  void TearDown() override {
    UserData::SetDefaultSkinProvider({});
    engine::PlayerPrefs::Use(nullptr);
    EngineFixture::TearDown();
  }
  void OpenPrefs() {
    prefs = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
    prefs->Load();
    engine::PlayerPrefs::Use(prefs.get());
  }
  // A data store started on `dir`, as at an app start of `version`.
  DataController* Start(const std::string& version = "1.0", const std::string& designer = SmallDesignerText()) {
    if (node) {
      // A destroyed singleton stays quit until the statics are reset, as between game runs.
      engine::DestroyImmediate(node);
      engine::StaticState::ResetAll();
      engine::PlayerPrefs::Use(prefs.get());
    }
    node = engine::Node::Create("DataController");
    DataController* dc = node->AddComponent<DataController>();
    if (writer) dc->SetFileWriter(writer);
    dc->StartUp(dir.path(), version, designer);
    return dc;
  }
  std::filesystem::path PlayerFile() const { return dir / "Data/DollData.json"; }
  std::filesystem::path RewardFile() const { return dir / "Data/ReWardData.json"; }
  CurrentData ReadPlayer() const {
    CurrentData d;
    std::string error;
    EXPECT_TRUE(DataJson::ReadCurrentData(storage_test::ReadRaw(PlayerFile()), d, error)) << error;
    return d;
  }
  RewardData ReadReward() const {
    RewardData d;
    std::string error;
    EXPECT_TRUE(DataJson::ReadRewardData(storage_test::ReadRaw(RewardFile()), d, error)) << error;
    return d;
  }

  storage_test::TempFolder dir;
  std::unique_ptr<engine::PreferenceStore> prefs;
  engine::Node* node = nullptr;
  DollDataFiles::Writer writer;
};

}  // namespace data_test
