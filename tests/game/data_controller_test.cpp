/*
 * Takes the data store through first starts, app updates, old files and unlocks, comparing its
 * answers in memory with what the files hold. Start() acts as a launch of the app, optionally
 * under a new version; ReadPlayer() and ReadReward() then look at the saved files. Dolls, poses
 * and outfits are matched by list index, and the current doll comes from UserData, so many tests
 * set that index first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/AtomicFile.h"
#include "game/data/SkinCode.h"
#include "support/game/DataSupport.h"

namespace {

using data_test::DataStoreTest;
using data_test::HasName;
using data_test::SmallDesignerData;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::WriteRaw;
using P = Configs::PROGRESS_TYPE;
using T = Configs::ITEM_TYPE;
namespace fs = std::filesystem;

TEST_F(DataStoreTest, FirstStartCreatesFoldersAndFiles) {
  DataController* dc = Start();
  EXPECT_TRUE(fs::is_directory(dir / "Data"));
  EXPECT_TRUE(fs::is_directory(dir / "CaptureImage"));
  const CurrentData player = ReadPlayer();
  const DefaultData designer = SmallDesignerData();
  ASSERT_EQ(player.ListCurrentDollData.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(player.ListCurrentDollData[i].CurrentItemOnBody, designer.ListDefaultDollData[i].DefaultSkin);
    EXPECT_EQ(player.ListCurrentDollData[i].DefaultDollId, i);
  }
  EXPECT_EQ(player.ListCurrentPoseData, designer.ListDefaultPoseData);
  EXPECT_EQ(player.CurrentRewardData, designer.DefaultRewardData);
  EXPECT_EQ(player.CurrentDailyRewardData, designer.DefaultDailyRewardData);
  EXPECT_EQ(ReadReward(), RewardData{});
  EXPECT_EQ(dc->_currentData, player);
  // This flag defaults to true, so the first start has to clear it or later starts would build the
  // data anew.
  EXPECT_FALSE(UserData::IsClearData());
  EXPECT_EQ(UserData::VersionCode(), "1.0");
}

TEST_F(DataStoreTest, AppUpdateKeepsRewardUnlocksAndRelocksDailyRewards) {
  DataController* dc = Start("1.0");
  // IsReward() and IsDailyReward() answer true while an item is still locked; unlocking takes it
  // off the list, so the expected answer afterwards is false.
  dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);
  dc->UnlockDailyRewardItem(P::HAIR, "hair09");
  // Gives doll 0 an outfit of its own, so the check after the update can tell that it went back to
  // the default.
  dc->SaveDollData(CurrentDollData{"0109090001000100010000000100", 0}, 0);
  EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
  EXPECT_FALSE(dc->IsDailyReward(P::HAIR, "hair09"));

  dc = Start("1.1");
  EXPECT_TRUE(dc->WasRebuilt());
  // The unlock survives the rebuild because it was also recorded in the reward file. The daily
  // unlock has no such record, so hair09 is locked again, and top03 was never unlocked.
  EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
  EXPECT_TRUE(dc->IsReward(P::DRESS_TOP, "top03"));
  EXPECT_TRUE(dc->IsDailyReward(P::HAIR, "hair09"));
  EXPECT_EQ(dc->FakeData(0).CurrentItemOnBody, SmallDesignerData().ListDefaultDollData[0].DefaultSkin);
  // The merge reaches the file at once: a start without any change must not relock it.
  EXPECT_FALSE(HasName(ReadPlayer().CurrentRewardData.HairData, "hair07"));
  dc = Start("1.1");
  EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
}

TEST_F(DataStoreTest, ResetPadsTheListToTheStoredIndices) {
  Start();
  UserData::SetCurrentDollIndex(3);
  // The highest stored index decides the length: 5 needs 5 + 1 = 6 entries, more than the 4 that
  // index 3 needs or the 2 designer dolls.
  UserData::SetDollCompletedCount(5);
  DataController* dc = Start("2.0");
  const CurrentData player = ReadPlayer();
  EXPECT_EQ(player.ListCurrentDollData.size(), 6u);
  EXPECT_EQ(player.ListCurrentPoseData.size(), 6u);
  EXPECT_EQ(player.ListCurrentPoseData[5], PoseData{});
  // Padding may use either designer doll, so each entry is checked against the doll it names
  // itself.
  for (const auto& doll : player.ListCurrentDollData) {
    EXPECT_EQ(doll.CurrentItemOnBody, dc->GetDefaultSkin(doll.DefaultDollId));
  }
  dc->SaveDollData(CurrentDollData{"x", 1}, 5);
  EXPECT_EQ(ReadPlayer().ListCurrentDollData[5].CurrentItemOnBody, "x");
}

TEST_F(DataStoreTest, OldFileWithoutDailyRewardIsCompletedAndSaved) {
  Start();
  // The file has no CurrentDailyRewardData and an empty pose list. Both must be filled from the
  // designer data while the stored doll is kept, so this is completion and not a rebuild.
  WriteRaw(PlayerFile(), R"({"CurrentRewardData": {"HairData": []},
    "ListCurrentPoseData": [], "ListCurrentDollData": [{"CurrentItemOnBody": "0101", "DefaultDollId": 1}]})");
  DataController* dc = Start();
  EXPECT_FALSE(dc->WasRebuilt());
  EXPECT_EQ(dc->_currentData.CurrentDailyRewardData, SmallDesignerData().DefaultDailyRewardData);
  EXPECT_EQ(dc->_currentData.ListCurrentPoseData, SmallDesignerData().ListDefaultPoseData);
  EXPECT_EQ(ReadPlayer(), dc->_currentData);
  EXPECT_EQ(dc->FakeData(0).CurrentItemOnBody, "0101");
}

TEST_F(DataStoreTest, DefaultsFakeDataAndChangedSteps) {
  DataController* dc = Start();
  const CurrentDollData fallback{DataController::kFallbackSkin, 0};
  EXPECT_EQ(dc->FakeData(-1), fallback);
  // Two dolls exist, so index 2 is the first one past the end.
  EXPECT_EQ(dc->FakeData(2), fallback);
  EXPECT_EQ(dc->FakeData(1).DefaultDollId, 1);
  EXPECT_EQ(dc->GetDefaultSkin(7), "");

  // With no stored outfit, the current outfit is the default of the doll it was made from.
  UserData::SetCurrentDollIndex(1);
  EXPECT_EQ(UserData::CurrentDollSkinData(), SmallDesignerData().ListDefaultDollData[1].DefaultSkin);
  // A worn dress counts as the dress step even when it is the default one.
  EXPECT_EQ(dc->CheckMaxProgressHasChangeItem(), static_cast<int>(P::DRESS_TOP));
  EXPECT_EQ(dc->GetDefaultBottom(), "00");
  EXPECT_EQ(DataController::GetCurrentSkinName(P::DRESS_TOP), "dress03");
  // A skin code holds two characters for each slot. The last pair is 01 here, and the furthest
  // changed step is the answer, so the earring wins over the dress that is also worn.
  UserData::SetCurrentDollSkinData("0205040305000000030000000301");  // only the earring differs
  EXPECT_EQ(dc->CheckMaxProgressHasChangeItem(), static_cast<int>(P::EARRING));
  // Counting pairs from 0, pair 3 goes from 03 to 07, so the dress itself differs.
  UserData::SetCurrentDollSkinData("0205040705000000030000000300");  // another dress
  EXPECT_EQ(dc->CheckMaxProgressHasChangeItem(), static_cast<int>(P::DRESS_TOP));
  UserData::SetCurrentDollIndex(0);
  UserData::SetCurrentDollSkinData(SmallDesignerData().ListDefaultDollData[0].DefaultSkin);
  // -1 means that no step counts as changed.
  EXPECT_EQ(dc->CheckMaxProgressHasChangeItem(), -1);
  UserData::SetCurrentDollSkinData("0101010001030100010000000100");
  EXPECT_EQ(dc->CheckMaxProgressHasChangeItem(), static_cast<int>(P::COAT));
  EXPECT_EQ(dc->GetDefaultBottom(), "01");
}

TEST_F(DataStoreTest, UnlockOperations) {
  DataController* dc = Start();
  const auto before = ReadRaw(PlayerFile());
  // One unlock touches both files: the item is added to the reward file and removed from the
  // player's locked list.
  dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);
  EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
  EXPECT_EQ(ReadReward().DefaultRewardData.HairData, (std::vector<ItemData>{{T::HAIR, "hair07"}}));
  EXPECT_NE(ReadRaw(PlayerFile()), before);
  EXPECT_FALSE(HasName(ReadPlayer().CurrentRewardData.HairData, "hair07"));
  // An unlisted name still records and saves; twice lists it twice.
  dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);
  EXPECT_EQ(ReadReward().DefaultRewardData.HairData.size(), 2u);

  // Steps past the last dressing step use the earring lists.
  dc->_currentData.CurrentRewardData.EarringData = {{T::EARRING, "earring04"}};
  EXPECT_TRUE(dc->IsReward(P::BATTLE, "earring04"));
  EXPECT_FALSE(dc->IsReward(P::HAIR, "Hair07"));

  dc->_currentData.CurrentDailyRewardData.HairData = {{T::HAIR, "hair09"}, {T::HAIR, "hair09"}};
  // Removes just one of the two equal entries, so the item still counts as locked.
  dc->UnlockDailyRewardItem(P::HAIR, "hair09");
  EXPECT_TRUE(dc->IsDailyReward(P::HAIR, "hair09"));
  EXPECT_EQ(ReadPlayer().CurrentDailyRewardData.HairData.size(), 1u);
}

TEST_F(DataStoreTest, PoseRules) {
  Start();
  WriteRaw(PlayerFile(), DataJson::Dump(DataJson::ToJson([] {
             CurrentData c;
             c.CurrentDailyRewardData.EyesData = {};
             // Doll 0 holds 2 and 0, doll 1 holds 1 and 1; only an exact 1 counts as unlocked.
             c.ListCurrentPoseData = {{2, 0}, {1, 1}};
             c.ListCurrentDollData = {{"", 0}, {"", 1}};
             return c;
           }())));
  DataController* dc = Start();
  EXPECT_FALSE(dc->IsUnlockPose(Configs::POSE_INDEX::POSE_1));  // a stored 2 is locked
  // Applies to the current doll, still 0 here, and must leave the 2 of its other pose as it is.
  dc->UnlockPose(Configs::POSE_INDEX::POSE_2);
  EXPECT_EQ(ReadPlayer().ListCurrentPoseData[0], (PoseData{2, 1}));
  UserData::SetCurrentDollIndex(1);
  EXPECT_TRUE(dc->IsUnlockPose(Configs::POSE_INDEX::POSE_1));
  // UserData reads a stored index below 0 as 0, and the first pose of doll 0 holds 2, so the
  // answer is locked.
  UserData::SetCurrentDollIndex(-1);
  EXPECT_FALSE(dc->IsUnlockPose(Configs::POSE_INDEX::POSE_1));
  dc->UnlockPose(Configs::POSE_INDEX::POSE_1);
  // A random doll starts with both poses locked.
  dc->CreateRandomDoll();
  // The new doll is appended after the two in the file, which makes its index 2.
  UserData::SetCurrentDollIndex(2);
  EXPECT_FALSE(dc->IsUnlockPose(Configs::POSE_INDEX::POSE_1));
  EXPECT_EQ(ReadPlayer().ListCurrentDollData.size(), 3u);
}

}  // namespace
