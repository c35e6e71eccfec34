// The preference file and the player's files are lost or damaged apart: losing the small one must
// never cost the dolls, and a blanked player file is damage, not a fresh start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/game/DataSupport.h"

namespace {

using data_test::DataStoreTest;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::WriteRaw;
namespace fs = std::filesystem;

constexpr const char* kDressed = "0909090909090909090909090909";

// Three dolls completed the way the game does it: saved with their outfit, the next one made.
void CompleteThreeDolls(DataController* dc) {
  for (int i = 0; i < 3; ++i) {
    dc->SaveDollData(CurrentDollData{kDressed, i % 2}, i);
    if (static_cast<size_t>(i + 1) >= dc->_currentData.ListCurrentDollData.size()) dc->CreateRandomDoll();
  }
  UserData::SetDollCompletedCount(3);
  UserData::SetCurrentDollIndex(3);
  UserData::SetIsSkipHome(false);
}

struct PrefsLoss {
  const char* name;
  std::function<void(const fs::path& prefs)> apply;
};

TEST_F(DataStoreTest, LosingThePreferencesKeepsTheDollsAndRebuildsTheProgress) {
  const PrefsLoss losses[] = {
      {"file missing",
       [](const fs::path& p) {
         fs::remove(p);
         fs::remove(p.string() + ".prev");
       }},
      {"blank object",
       [](const fs::path& p) {
         WriteRaw(p, "{}");
         fs::remove(p.string() + ".prev");
       }},
      {"damaged, no copy",
       [](const fs::path& p) {
         WriteRaw(p, "{\"ints\": {");
         fs::remove(p.string() + ".prev");
       }},
      {"damaged, copy damaged",
       [](const fs::path& p) {
         WriteRaw(p, "\x01\x02");
         WriteRaw(p.string() + ".prev", "[]");
       }},
  };
  for (const PrefsLoss& loss : losses) {
    SCOPED_TRACE(loss.name);
    fs::remove_all(dir.path() / "Data");
    fs::remove(dir / "prefs.json");
    OpenPrefs();
    CompleteThreeDolls(Start());
    WriteRaw(dir / "CaptureImage" / "PomellePhoto_4.jpg", "jpeg");
    ASSERT_TRUE(prefs->Save());
    const std::string before = ReadRaw(PlayerFile());

    loss.apply(dir / "prefs.json");
    OpenPrefs();
    LogCapture log;
    DataController* dc = Start();
    EXPECT_EQ(ReadRaw(PlayerFile()), before);  // not deleted, not rebuilt
    EXPECT_EQ(dc->FakeData(2).CurrentItemOnBody, kDressed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "preferences are lost"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "XOA DATA"));
    EXPECT_EQ(UserData::DollCompletedCount(), 3);
    EXPECT_EQ(UserData::CurrentDollIndex(), 3);
    EXPECT_FALSE(UserData::IsSkipHome());
    EXPECT_TRUE(UserData::IsPlayFirstLevel());
    EXPECT_EQ(UserData::PhotoCount(), 5);  // the next photo does not overwrite number 4
    EXPECT_FALSE(UserData::IsClearData());
  }
}

TEST_F(DataStoreTest, AGenuineFirstRunAndAnUpdateStillReset) {
  LogCapture log;
  DataController* dc = Start("1.0");  // no files, no preferences: a first run
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "preferences are lost"));
  CompleteThreeDolls(dc);
  const std::string played = ReadRaw(PlayerFile());

  dc = Start("2.0");  // an app update rebuilds the player's file...
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "XOA DATA"));
  EXPECT_EQ(dc->_currentData.ListCurrentDollData.size(), 4u);  // padded up to the kept index
  EXPECT_NE(dc->FakeData(2).CurrentItemOnBody, kDressed);
  // ...but keeps the old one aside instead of deleting it.
  const auto kept = NamesContaining(dir / "Data", "DollData.json.reset-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadRaw(dir / "Data" / kept[0]), played);
}

TEST_F(DataStoreTest, ABlankObjectAsAPlayerOrRewardFileIsDamage) {
  DataController* dc = Start();
  CompleteThreeDolls(dc);
  dc->UnlockRewardItem(Configs::PROGRESS_TYPE::HAIR, "hair07", Configs::ITEM_TYPE::HAIR);
  dc->SaveDataToFile();  // the previous copies now hold the played data too
  dc->SaveFileItemReward();
  for (const fs::path& file : {PlayerFile(), RewardFile()}) {
    SCOPED_TRACE(file.filename().string());
    WriteRaw(file, "{}");
    LogCapture log;
    dc = Start();
    EXPECT_EQ(dc->FakeData(2).CurrentItemOnBody, kDressed);
    EXPECT_TRUE(data_test::HasName(dc->_rewardData.DefaultRewardData.HairData, "hair07"));
    EXPECT_FALSE(data_test::HasName(dc->_currentData.CurrentRewardData.HairData, "hair07"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "an empty object"));
  }
}

}  // namespace
