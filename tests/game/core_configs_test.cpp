/*
 * Pins the format in which the game's preferences are saved: the integer behind each progress step
 * and the exact spelling of the keys. One test writes a step number to a JSON file, reads it back
 * through a second store, then checks a table of steps in both directions. The other compares key
 * constants with literal strings and shows that lookups respect case. A change to a number or key
 * that fails here would make existing saves read differently.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/core/Configs.h"
#include "support/StorageSupport.h"

using engine::PreferenceStore;
using Progress = Configs::PROGRESS_TYPE;

TEST(GameConfigs, ProgressTypeRoundTripsThroughThePreferenceStore) {
  // The integers are the stored format: each name must come back from its number.
  const struct {
    Progress step;
    int stored;
  } cases[] = {
      {Progress::EYES, 0},         {Progress::MOUTH, 1},          {Progress::HAIR, 2},       {Progress::DRESS_TOP, 3},
      {Progress::BOTTOM, 4},       {Progress::COAT, 5},           {Progress::SOCKS, 6},      {Progress::SHOES, 7},
      {Progress::HAND, 8},         {Progress::HEAD_ACCESSORY, 9}, {Progress::ACCESSORY, 10}, {Progress::EARRING, 11},
      {Progress::BACK_GROUND, 12}, {Progress::CAMERA, 13},        {Progress::BATTLE, 14},
  };
  // Declared ahead of both stores, so it is destroyed after them.
  storage_test::TempFolder dir;
  {
    PreferenceStore store(dir / "prefs.json");
    // Written as a bare 12 instead of through the enum, so the read after reopening shows what a
    // saved 12 means.
    store.SetInt(Configs::CURRENT_PROGRESS, 12);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened(dir / "prefs.json");
  ASSERT_TRUE(reopened.Load());
  // The fallback -1 matches no step in the table; a fallback of 0 would pass for EYES.
  EXPECT_EQ(static_cast<Progress>(reopened.GetInt(Configs::CURRENT_PROGRESS, -1)), Progress::BACK_GROUND);

  for (const auto& c : cases) {
    reopened.SetInt(Configs::CURRENT_PROGRESS, static_cast<int>(c.step));
    EXPECT_EQ(reopened.GetInt(Configs::CURRENT_PROGRESS, -1), c.stored);
    EXPECT_EQ(static_cast<Progress>(c.stored), c.step) << c.stored;
  }
}

TEST(GameConfigs, PreferenceKeysAreExactAndCaseSensitive) {
  const struct {
    const std::string& constant;
    const char* key;
  } keys[] = {
      {Configs::IS_MUSIC, "isMusic"},
      {Configs::IS_SOUND, "isSound"},
      {Configs::IS_VIBRATE, "isVibrate"},
      {Configs::PHOTO_COUNT, "photoCount"},
      {Configs::CURRENT_DOLL_INDEX, "currentDollIndex"},
      {Configs::DOLL_COMPLETED_COUNT, "dollCompletedCount"},
      {Configs::DOLL_START_COUNT, "dollStartCount"},
      {Configs::IS_SHOWED_RATE, "isShowedRate"},
      {Configs::CURRENT_DOLL_SKIN_DATA, "currentDollSkinData"},
      {Configs::FINISH_STEP_DOLL_00, "finishStepDoll00"},
      {Configs::CURRENT_PROGRESS, "currentProgress"},
      {Configs::IS_PLAY_FIRST_LEVEL, "isPlayFirstLevel"},
      {Configs::DAILY_REWARD_COUNT, "dailyRewardCount"},
      {Configs::DAILY_REWARD_TIME, "dailyRewardTime"},
      {Configs::IS_SKIP_HOME, "isSkipHome"},
      {Configs::VERSION_CODE, "versionCode_Kestle8"},
      {Configs::IsClearData, "isClearData"},
      {Configs::AOA_COUNT, "aoaCount"},
      {Configs::IS_START_SHOW_INTER_ADS, "isStartShowInterAds"},
      {Configs::IS_FIRST_IN_HOME, "isFirstInHome"},
      {Configs::IS_WEAR_DIRTY_DRESS, "isWearDirtyDress"},
  };
  // Two constants with the same text would collapse into one entry here, and those two settings
  // would overwrite each other in the store.
  std::set<std::string> distinct;
  for (const auto& k : keys) {
    EXPECT_EQ(k.constant, k.key);
    distinct.insert(k.constant);
  }
  EXPECT_EQ(distinct.size(), std::size(keys));

  // Two keys whose constants are named in another case: the store must not match them loosely.
  storage_test::TempFolder dir;
  PreferenceStore store(dir / "prefs.json");
  store.SetInt(Configs::IsClearData, 0);
  store.SetInt(Configs::IS_WEAR_DIRTY_DRESS, 1);
  EXPECT_FALSE(store.HasKey("IsClearData"));
  EXPECT_FALSE(store.HasKey("IsWearDirtyDress"));
  // The fallback 7 differs from the stored 0, so this shows that a stored zero is found and not
  // taken for a missing key.
  EXPECT_EQ(store.GetInt("isClearData", 7), 0);
}
