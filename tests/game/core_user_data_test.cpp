/*
 * Checks the static accessors of UserData against a PreferenceStore on a temporary file. The
 * fixture installs that store behind PlayerPrefs, so a test can write through a UserData setter
 * and look in the store, or plant a raw number in the store and read it through a getter. Tables
 * of key, getter, setter and default let one loop cover the properties of a type. The later tests
 * cover the skin provider, the write to disk at quit, and the clamping of stored numbers with its
 * temporary lift.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/UserData.h"
#include "support/EngineFixture.h"
#include "support/StorageSupport.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

// Folder and store are new for each test, but PlayerPrefs and the skin provider are set through
// static calls and would outlive it, so TearDown has to clear both.
class UserDataTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Reopen();
  }
  void TearDown() override {
    // Detached before the fixture's members are destroyed, or PlayerPrefs would keep pointing to a
    // store that is gone.
    PlayerPrefs::Use(nullptr);
    // A provider may hold references to a test's locals, as the one with the `asked` counter does,
    // so it must not stay installed.
    UserData::SetDefaultSkinProvider({});
    EngineFixture::TearDown();
  }
  // A new store on the same file, as at the next start of the app.
  void Reopen() {
    store = std::make_unique<PreferenceStore>(dir / "prefs.json");
    // Load has to succeed on the call from SetUp too, when the test has not written anything to
    // the file yet.
    ASSERT_TRUE(store->Load());
    // The assignment above destroyed the previous store, so PlayerPrefs has to be pointed at the
    // new object on every reopen.
    PlayerPrefs::Use(store.get());
  }
  // Declared before the store, so the folder is destroyed after it.
  storage_test::TempFolder dir;
  std::unique_ptr<PreferenceStore> store;
};

struct BoolProperty {
  const std::string& key;
  bool (*get)();
  void (*set)(bool);
  bool def;
};

const BoolProperty kBools[] = {
    {Configs::IS_MUSIC, UserData::IsMusic, UserData::SetIsMusic, true},
    {Configs::IS_SOUND, UserData::IsSound, UserData::SetIsSound, true},
    {Configs::IS_VIBRATE, UserData::IsVibrate, UserData::SetIsVibrate, true},
    {Configs::IS_SHOWED_RATE, UserData::IsShowedRate, UserData::SetIsShowedRate, false},
    {Configs::IS_PLAY_FIRST_LEVEL, UserData::IsPlayFirstLevel, UserData::SetIsPlayFirstLevel, false},
    {Configs::IS_SKIP_HOME, UserData::IsSkipHome, UserData::SetIsSkipHome, true},
    {Configs::IS_START_SHOW_INTER_ADS, UserData::IsStartShowInterAds, UserData::SetIsStartShowInterAds, false},
    {Configs::IS_FIRST_IN_HOME, UserData::IsFirstInHome, UserData::SetIsFirstInHome, true},
    {Configs::IS_WEAR_DIRTY_DRESS, UserData::IsWearDirtyDress, UserData::SetIsWearDirtyDress, false},
    {Configs::IsClearData, UserData::IsClearData, UserData::SetIsClearData, true},
};

struct IntProperty {
  const std::string& key;
  int (*get)();
  void (*set)(int);
  int def;
};

// DOLL_START_COUNT is the one row with a default of -1, which keeps an unset count apart from a
// stored 0.
const IntProperty kInts[] = {
    {Configs::PHOTO_COUNT, UserData::PhotoCount, UserData::SetPhotoCount, 0},
    {Configs::CURRENT_DOLL_INDEX, UserData::CurrentDollIndex, UserData::SetCurrentDollIndex, 0},
    {Configs::DOLL_COMPLETED_COUNT, UserData::DollCompletedCount, UserData::SetDollCompletedCount, 0},
    {Configs::DOLL_START_COUNT, UserData::DollStartCount, UserData::SetDollStartCount, -1},
    {Configs::FINISH_STEP_DOLL_00, UserData::FinishStepDoll00, UserData::SetFinishStepDoll00, 0},
    {Configs::DAILY_REWARD_COUNT, UserData::DailyRewardCount, UserData::SetDailyRewardCount, 0},
    {Configs::AOA_COUNT, UserData::AOACount, UserData::SetAOACount, 0},
};

struct StringProperty {
  const std::string& key;
  std::string (*get)();
  void (*set)(const std::string&);
};

const StringProperty kStrings[] = {
    {Configs::CURRENT_DOLL_SKIN_DATA, UserData::CurrentDollSkinData, UserData::SetCurrentDollSkinData},
    {Configs::DAILY_REWARD_TIME, UserData::DailyRewardTime, UserData::SetDailyRewardTime},
    {Configs::VERSION_CODE, UserData::VersionCode, UserData::SetVersionCode},
};

TEST_F(UserDataTest, EveryPropertyHasItsDefaultOnAnEmptyStore) {
  for (const auto& p : kBools) EXPECT_EQ(p.get(), p.def) << p.key;
  for (const auto& p : kInts) EXPECT_EQ(p.get(), p.def) << p.key;
  for (const auto& p : kStrings) EXPECT_EQ(p.get(), "") << p.key;  // no skin provider installed
  // Progress is an enum and fits none of the three tables, so it is checked on its own.
  EXPECT_EQ(UserData::CurrentProgress(), Configs::PROGRESS_TYPE::EYES);
}

TEST_F(UserDataTest, BooleansAreStoredAsOneOrZeroAndTrueOnlyForOne) {
  for (const auto& p : kBools) {
    p.set(true);
    // The fallback 99 is neither 0 nor 1, so a setter that wrote to another key would show up
    // here.
    EXPECT_EQ(store->GetInt(p.key, 99), 1) << p.key;
    EXPECT_TRUE(p.get()) << p.key;
    p.set(false);
    EXPECT_EQ(store->GetInt(p.key, 99), 0) << p.key;
    EXPECT_FALSE(p.get()) << p.key;
    // Both numbers are non-zero, yet they must read as false: the getter may not treat every
    // non-zero number as true.
    for (int stored : {2, -1}) {
      store->SetInt(p.key, stored);
      EXPECT_FALSE(p.get()) << p.key << " = " << stored;
    }
  }
  UserData::SetBoolean("anyKey", true);
  EXPECT_EQ(store->GetInt("anyKey", 99), 1);
}

TEST_F(UserDataTest, NumbersAndTextsGoStraightToTheirKeys) {
  for (const auto& p : kInts) {
    // 42 lies above the highest step FINISH_STEP_DOLL_00 reads back, which is 4, so this also
    // shows that setters store the number unclamped.
    p.set(42);
    EXPECT_EQ(store->GetInt(p.key, 0), 42) << p.key;
    // 3 lies inside the range of every count in the table, so the clamp on reading leaves it
    // alone.
    store->SetInt(p.key, 3);
    EXPECT_EQ(p.get(), 3) << p.key;  // nothing cached
  }
  for (const auto& p : kStrings) {
    // The key is part of the text, so each property gets a different value and a mix-up between
    // keys is noticed.
    p.set("value of " + p.key);
    EXPECT_EQ(store->GetString(p.key, ""), "value of " + p.key);
  }
  UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::BACK_GROUND);
  EXPECT_EQ(store->GetInt(Configs::CURRENT_PROGRESS, -1), 12);
}

TEST_F(UserDataTest, SkinDataFallsBackToTheProviderOnlyWithoutAStoredCode) {
  int asked = 0;
  UserData::SetDefaultSkinProvider([&] {
    ++asked;
    return std::string("default-code");
  });
  EXPECT_EQ(UserData::CurrentDollSkinData(), "default-code");
  EXPECT_EQ(asked, 1);

  UserData::SetCurrentDollSkinData("");  // an empty stored code is still the player's code
  EXPECT_EQ(UserData::CurrentDollSkinData(), "");
  // A count still at 1 shows that the provider was not even asked, not merely that its answer was
  // dropped.
  EXPECT_EQ(asked, 1);
}

TEST_F(UserDataTest, QuittingTheAppKeepsWritesForTheNextStart) {
  engine::Node::Create("UserData")->AddComponent<UserData>();
  // The three values differ from what an empty store gives (true, EYES and an empty text), so a
  // default cannot pass for a saved value after the reopen.
  UserData::SetIsSound(false);
  UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::BATTLE);
  UserData::SetVersionCode("1.4.0");

  // Setters only change memory; the file is written at quit.
  PreferenceStore onDisk(store->File());
  onDisk.Load();
  EXPECT_FALSE(onDisk.HasKey(Configs::IS_SOUND));

  world->BroadcastQuit();
  // The getters below now answer from a store freshly loaded from the file, not from the memory
  // the setters changed.
  Reopen();
  EXPECT_FALSE(UserData::IsSound());
  EXPECT_EQ(UserData::CurrentProgress(), Configs::PROGRESS_TYPE::BATTLE);
  EXPECT_EQ(UserData::VersionCode(), "1.4.0");
}

}  // namespace

// A stored number from an edited or damaged file is clamped where it is read, with a warning, so
// no loop runs to it and no "+ 1" overflows.
TEST_F(UserDataTest, StoredNumbersOutsideTheirRangeAreClamped) {
  struct Case {
    const std::string& key;
    int (*get)();
    int stored;
    int read;
  };
  const int maxDoll = UserData::kMaxDollIndex;
  // Rows cover both ends of the ranges. The floor is 0 except for DOLL_START_COUNT, where it is
  // -1: a stored -2 reads as -1.
  const Case cases[] = {
      {Configs::CURRENT_DOLL_INDEX, UserData::CurrentDollIndex, INT_MAX, maxDoll},
      {Configs::CURRENT_DOLL_INDEX, UserData::CurrentDollIndex, -3, 0},
      {Configs::DOLL_COMPLETED_COUNT, UserData::DollCompletedCount, INT_MAX, maxDoll},
      {Configs::DOLL_COMPLETED_COUNT, UserData::DollCompletedCount, INT_MIN, 0},
      {Configs::DOLL_START_COUNT, UserData::DollStartCount, -2, -1},
      {Configs::DOLL_START_COUNT, UserData::DollStartCount, 1 << 30, maxDoll},
      {Configs::PHOTO_COUNT, UserData::PhotoCount, INT_MAX, UserData::kMaxPhotos},
      {Configs::DAILY_REWARD_COUNT, UserData::DailyRewardCount, -1, 0},
      {Configs::AOA_COUNT, UserData::AOACount, INT_MAX, UserData::kMaxCount},
      {Configs::FINISH_STEP_DOLL_00, UserData::FinishStepDoll00, 9, 4},
      {Configs::CURRENT_PROGRESS, [] { return static_cast<int>(UserData::CurrentProgress()); }, 99, 14},
      {Configs::CURRENT_PROGRESS, [] { return static_cast<int>(UserData::CurrentProgress()); }, -1, 0},
      {Configs::DOLL_COMPLETED_COUNT, UserData::DollCompletedCount, maxDoll, maxDoll},  // the edge itself is kept
  };
  for (const Case& c : cases) {
    // A new capture for each row, so the count below belongs to that row alone.
    storage_test::LogCapture log;
    store->SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(), c.read) << c.key << " = " << c.stored;
    EXPECT_EQ(c.get(), c.read) << c.key << " read twice";
    // Two reads of the same bad number give one warning in total. A key that comes up again with
    // another bad number, as CURRENT_DOLL_INDEX does with INT_MAX and then -3, must warn again.
    EXPECT_EQ(log.At(engine::LogLevel::Warning).size(), c.stored == c.read ? 0u : 1u) << c.key;
  }
}

// The benches draw a home with more dolls than a stored count may claim by lifting the ceiling in
// memory: the three doll counts read past the cap while it is lifted, and the cap, with its
// clamp, is back once it goes.
TEST_F(UserDataTest, ALiftedDollCeilingReadsPastTheCapOnlyWhileItLasts) {
  const int most = 100000;
  store->SetInt(Configs::DOLL_COMPLETED_COUNT, most);
  store->SetInt(Configs::CURRENT_DOLL_INDEX, most);
  // One less than the other two, so a getter that read the wrong key would be caught.
  store->SetInt(Configs::DOLL_START_COUNT, most - 1);
  {
    // The lift ends with this block, and the checks after it rely on that.
    UserData::ScopedDollIndexCeiling lift(most);
    storage_test::LogCapture log;
    EXPECT_EQ(UserData::DollIndexCeiling(), most);
    EXPECT_EQ(UserData::DollCompletedCount(), most);
    EXPECT_EQ(UserData::CurrentDollIndex(), most);
    EXPECT_EQ(UserData::DollStartCount(), most - 1);
    EXPECT_TRUE(log.At(engine::LogLevel::Warning).empty());
    EXPECT_EQ(store->GetInt(Configs::DOLL_COMPLETED_COUNT, 0), most) << "nothing stored changes";
  }
  EXPECT_EQ(UserData::DollIndexCeiling(), UserData::kMaxDollIndex);
  storage_test::LogCapture log;
  EXPECT_EQ(UserData::DollCompletedCount(), UserData::kMaxDollIndex);
  EXPECT_EQ(UserData::CurrentDollIndex(), UserData::kMaxDollIndex);
  EXPECT_EQ(UserData::DollStartCount(), UserData::kMaxDollIndex);
  // One warning for each of the three counts, now that the unchanged stored numbers are above the
  // cap again.
  EXPECT_EQ(log.At(engine::LogLevel::Warning).size(), 3u);
}
