// The shipped designer data, the item manifest the art works from and the data store's scene
// values must agree, or tiles show no picture and bots wear skins the figure lacks.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "game/data/DataJson.h"
#include "game/data/SkinCode.h"
#include "support/StorageSupport.h"

namespace {

// The build must define the macro as a string naming the source asset folder.
const std::string kFolder = std::string(POMELLE_SOURCE_ASSETS) + "/Resources/DefaultData/";

// One manifest entry; lock is "free", "reward" or "daily", and day lies within 1 to 7 exactly when
// lock is "daily".
struct ManifestItem {
  int type;
  std::string lock;
  int day;
};

class DesignerAssetsTest : public ::testing::Test {
 protected:
  // The designer data goes through DataJson, the game's own reader, so a file it rejects fails
  // here. A fatal failure in SetUp keeps the test body from running on empty data.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(DataJson::ReadDefaultData(storage_test::ReadRaw(kFolder + "DefaultDollData.json"), data, error))
        << error;
    manifest = nlohmann::json::parse(storage_test::ReadRaw(kFolder + "ItemManifest.json"));
    scene = nlohmann::json::parse(storage_test::ReadRaw(kFolder + "DataControllerScene.json"));
    for (const auto& i : manifest["items"]) {
      items[i["name"]] = ManifestItem{i["type"], i["lock"], i["dailyRewardDay"]};
    }
  }
  DefaultData data;
  nlohmann::json manifest, scene;
  std::map<std::string, ManifestItem> items;
};

TEST_F(DesignerAssetsTest, CataloguesAreGenerousAndNamedByTheRule) {
  ASSERT_GE(data.ListDefaultDollData.size(), 3u);
  // Poses are matched to dolls by index, so the lists must be equally long.
  EXPECT_EQ(data.ListDefaultPoseData.size(), data.ListDefaultDollData.size());
  std::set<std::string> skins, hairs;
  for (const auto& doll : data.ListDefaultDollData) {
    ASSERT_EQ(doll.DefaultSkin.size(), static_cast<size_t>(SkinCode::kLength));
    skins.insert(SkinCode::SlotValue(doll.DefaultSkin, 0));
    hairs.insert(SkinCode::SlotValue(doll.DefaultSkin, 1));
    for (int step = 0; step < CatalogueData::kListCount; ++step) {
      const auto& list = doll.DefaultCatalogueData.ListAt(step);
      // Hair and dresses or tops must offer at least 8 items, other steps at least 6.
      const bool wide = step == static_cast<int>(Configs::PROGRESS_TYPE::HAIR) ||
                        step == static_cast<int>(Configs::PROGRESS_TYPE::DRESS_TOP);
      EXPECT_GE(list.size(), wide ? 8u : 6u) << "step " << step;
      std::set<int> types;
      for (const auto& item : list) {
        types.insert(static_cast<int>(item.ItemType));
        const std::string stem = SkinCode::Stem(item.ItemType);
        // The whole name must match: with the stem "hair", "hair07" passes while "hair7" and
        // "hair007" fail.
        EXPECT_TRUE(std::regex_match(item.ItemName, std::regex(stem + "[0-9][0-9]"))) << item.ItemName;
        EXPECT_EQ(static_cast<int>(SkinCode::ItemNameToStep(item.ItemName)), step) << item.ItemName;
        // Stops before the lookup below, since operator[] would add an empty entry for an unknown
        // name and compare against that.
        ASSERT_TRUE(items.count(item.ItemName)) << item.ItemName << " is not in the manifest";
        EXPECT_EQ(items[item.ItemName].type, static_cast<int>(item.ItemType)) << item.ItemName;
      }
      if (step == static_cast<int>(Configs::PROGRESS_TYPE::DRESS_TOP)) {
        // This step mixes two item types, dresses and tops, and each doll must offer both.
        EXPECT_EQ(types.size(), 2u);
      }
    }
  }
  // As many distinct values as dolls means that no two dolls share a skin, and the next line asks
  // the same of hair.
  EXPECT_EQ(skins.size(), data.ListDefaultDollData.size());
  EXPECT_EQ(hairs.size(), data.ListDefaultDollData.size());
}

TEST_F(DesignerAssetsTest, LocksMatchTheManifest) {
  std::map<std::string, std::string> locks;
  std::set<int> days;
  for (int step = 0; step < CatalogueData::kListCount; ++step) {
    EXPECT_FALSE(data.DefaultRewardData.ListAt(step).empty()) << "step " << step;
    for (const auto& i : data.DefaultRewardData.ListAt(step)) locks[i.ItemName] = "reward";
    for (const auto& i : data.DefaultDailyRewardData.ListAt(step)) {
      EXPECT_EQ(static_cast<int>(SkinCode::ItemNameToStep(i.ItemName)), step) << i.ItemName;
      // Written after the reward entries of the same step, so a name in both lists counts as
      // daily.
      locks[i.ItemName] = "daily";
    }
  }
  for (const auto& [name, item] : items) {
    // Names found in neither list must be marked free; count() comes first so that the lookup adds
    // nothing to the map.
    EXPECT_EQ(item.lock, locks.count(name) ? locks[name] : "free") << name;
    EXPECT_EQ(item.lock == "daily", item.day >= 1 && item.day <= 7) << name;
    if (item.day) days.insert(item.day);
  }
  // Each of the seven days needs at least one item, or a day would have nothing to give.
  EXPECT_EQ(days.size(), 7u);
}

TEST_F(DesignerAssetsTest, SceneValuesAreUsable) {
  // Gathers the items of all dolls, because a combo outfit is not tied to one doll's catalogue.
  std::set<std::string> catalogue;
  for (const auto& doll : data.ListDefaultDollData) {
    for (int step = 0; step < CatalogueData::kListCount; ++step) {
      for (const auto& i : doll.DefaultCatalogueData.ListAt(step)) catalogue.insert(i.ItemName);
    }
  }
  ASSERT_GE(scene["_comboSetSkinData"].size(), 6u);
  for (const std::string code : scene["_comboSetSkinData"]) {
    ASSERT_EQ(code.size(), static_cast<size_t>(SkinCode::kLength)) << code;
    // Slot 0 is the skin, which has no catalogue item, so the check starts at 1. From there the
    // slot number doubles as the ITEM_TYPE: 03 in the dress slot becomes "dress03", which must be
    // in some catalogue.
    for (int slot = 1; slot < SkinCode::kSlotCount; ++slot) {
      const std::string v = SkinCode::SlotValue(code, slot);
      // These two values name no item, so there is nothing to look up.
      if (v == "00" || v == "ne") continue;
      EXPECT_TRUE(catalogue.count(SkinCode::Stem(static_cast<Configs::ITEM_TYPE>(slot)) + v))
          << code << " slot " << slot;
    }
  }
  EXPECT_GE(scene["_commentData"].size(), 30u);
  EXPECT_GE(scene["_listEmojiIcon"].size(), 6u);
  RewardData start;
  std::string error;
  // The starting reward record in the scene must be readable by the same code that reads the
  // designer data.
  EXPECT_TRUE(DataJson::FromJson(scene["_rewardData"], start, error)) << error;
}

}  // namespace
