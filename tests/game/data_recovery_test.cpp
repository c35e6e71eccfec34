// Damaged files, failed saves and kills during saves: a rewarded unlock is never lost and a
// save that fails never costs the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "support/game/DataSupport.h"

namespace {

using data_test::DataStoreTest;
using data_test::HasName;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::WriteRaw;
using P = Configs::PROGRESS_TYPE;
using T = Configs::ITEM_TYPE;
using POSE = Configs::POSE_INDEX;
namespace fs = std::filesystem;

// One way to spoil a file. The function gets the healthy text and returns what is written in its
// place, so a case can edit the real content or ignore it.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

// Both truncations count on a file longer than what they cut: for a text under three bytes, size()
// - 3 would wrap around and substr would return it whole.
const Damage kDamages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated early", [](const std::string& s) { return s.substr(0, 10); }},
    {"truncated late", [](const std::string& s) { return s.substr(0, s.size() - 3); }},
    {"bit flip in a bracket",
     [](const std::string& s) {
       // A saved object starts with '{', which is 0x7B. Flipping bit 0x04 makes it 0x7F, which
       // cannot start a JSON value.
       std::string t = s;
       t[0] ^= 0x04;
       return t;
     }},
    {"wrong types", [](const std::string&) { return std::string(R"({"ListCurrentDollData": "lots"})"); }},
    {"not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }},
    {"deep nesting", [](const std::string&) { return std::string(50000, '[') + std::string(50000, ']'); }},
};

// Pose unlocked and saved, then one more save, so the previous copy holds the pose; the reward
// unlock comes last and is only in the reward record and the damaged file.
DataController* PlayAndSave(DataController* dc) {
  // The order matters to the tests below: with the pose unlocked last, its only record would be
  // the file they damage.
  dc->UnlockPose(POSE::POSE_1);
  dc->UnlockDailyRewardItem(P::HAIR, "hair09");
  dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);
  return dc;
}

TEST_F(DataStoreTest, DamagedPlayerFileFallsBackToThePreviousCopy) {
  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    // Preferences are held apart from this folder and outlast it, so the flag is set as well to
    // let the cases begin alike.
    fs::remove_all(dir / "Data");
    UserData::SetIsClearData(true);
    PlayAndSave(Start());
    WriteRaw(PlayerFile(), damage.apply(ReadRaw(PlayerFile())));
    // Created after the healthy start, so the warnings it sees come from the recovery.
    LogCapture log;
    DataController* dc = Start();
    // The damaged file is set aside under a new name, not overwritten.
    EXPECT_EQ(NamesContaining(dir / "Data", "DollData.json.corrupt-").size(), 1u);
    EXPECT_FALSE(log.At(engine::LogLevel::Warning).empty());
    EXPECT_FALSE(dc->WasRebuilt());
    EXPECT_TRUE(dc->IsUnlockPose(POSE::POSE_1));
    // IsReward is true for an item still to be won, so false means the unlock survived although
    // the previous copy lacks it.
    EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));  // merged back from the reward record
    // The recovered state must also be on disk, or the next start would have to recover again.
    EXPECT_EQ(ReadPlayer(), dc->_currentData);
  }
}

TEST_F(DataStoreTest, PlayerFileAndCopyDamagedRebuildsWithRewardsMerged) {
  PlayAndSave(Start());
  WriteRaw(PlayerFile(), "{");
  WriteRaw(PlayerFile().string() + ".prev", "");
  // The rebuild pads the doll list up to and including this index, so index 4 leads to the five
  // dolls expected below.
  UserData::SetCurrentDollIndex(4);
  DataController* dc = Start();
  EXPECT_TRUE(dc->WasRebuilt());
  EXPECT_EQ(NamesContaining(dir / "Data", ".corrupt-").size(), 2u);
  EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
  // top03 was never unlocked, so the rebuild must still list it as locked. The daily unlock of
  // hair09 is not in the reward record, so it is lost with the two player files and the item is
  // locked again.
  EXPECT_TRUE(dc->IsReward(P::DRESS_TOP, "top03"));
  EXPECT_TRUE(dc->IsDailyReward(P::HAIR, "hair09"));
  EXPECT_EQ(ReadPlayer().ListCurrentDollData.size(), 5u);
  EXPECT_FALSE(HasName(ReadPlayer().CurrentRewardData.HairData, "hair07"));
}

TEST_F(DataStoreTest, DamagedRewardFileIsRecovered) {
  struct Case {
    const char* name;
    // When false, the copy supplies top03 and only hair07 has to be worked out. When true, both
    // come from the player's file, where an unlocked item is gone from the locked lists.
    bool prevDamaged;
  } cases[] = {{"from its previous copy", false}, {"from what the player's file proves", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "Data");
    UserData::SetIsClearData(true);
    DataController* dc = Start();
    dc->UnlockRewardItem(P::DRESS_TOP, "top03", T::TOP);
    dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);  // the copy has top03 only
    // Valid JSON with a number where the lists belong, so the refusal comes from the type check
    // and not from parsing.
    WriteRaw(RewardFile(), "{\"DefaultRewardData\": 3}");
    if (c.prevDamaged) WriteRaw(RewardFile().string() + ".prev", "garbage");
    dc = Start();
    for (const char* name : {"top03", "hair07"}) {
      const auto step = name[0] == 't' ? P::DRESS_TOP : P::HAIR;
      EXPECT_TRUE(HasName(dc->_rewardData.DefaultRewardData.ForStep(step), name)) << name;
      // Memory alone is not enough: the repaired record must have been written back.
      EXPECT_TRUE(HasName(ReadReward().DefaultRewardData.ForStep(step), name)) << name;
    }
    // And they survive the next app update.
    dc = Start("9.9");
    // An update rebuilds the player's file, so these unlocks can now only come from the repaired
    // reward record.
    EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));
    EXPECT_FALSE(dc->IsReward(P::DRESS_TOP, "top03"));
  }
}

// Faults of the write step, as the atomic writer reports them.
TEST_F(DataStoreTest, FailedSaveKeepsFileAndMemoryAndLogsOneLine) {
  const char* faults[] = {"writing the temporary file: No space left on device",
                          "writing the temporary file: short write", "syncing the temporary file: Input/output error",
                          "renaming the temporary file: Permission denied"};
  for (const char* fault : faults) {
    SCOPED_TRACE(fault);
    bool failing = false;
    // Captures the flag by reference, so the same controller can start with working writes and
    // lose them later without being reopened.
    writer = [&](const fs::path& path, std::string_view bytes) {
      if (failing) return engine::WriteResult{false, std::string(fault)};
      return engine::AtomicFile::Write(path, bytes, false);
    };
    DataController* dc = Start();
    // The files carry over from one fault to the next, so the texts to compare with are read anew
    // in each pass.
    const std::string before = ReadRaw(PlayerFile());
    const std::string rewardBefore = ReadRaw(RewardFile());
    failing = true;
    LogCapture log;
    dc->UnlockPose(POSE::POSE_2);
    EXPECT_EQ(ReadRaw(PlayerFile()), before);
    const auto errors = log.At(engine::LogLevel::Error);
    // One failed save gives one error line, which must name both the file and the cause.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(PlayerFile().string()), std::string::npos);
    EXPECT_NE(errors[0].find(fault), std::string::npos);
    EXPECT_TRUE(dc->HasUnsavedChanges());
    EXPECT_TRUE(NamesContaining(dir / "Data", ".tmp-").empty());

    // A second unlock while writes still fail: neither file changes, yet memory keeps both
    // unlocks.
    dc->UnlockRewardItem(P::HAIR, "hair07", T::HAIR);
    EXPECT_EQ(ReadRaw(RewardFile()), rewardBefore);
    EXPECT_TRUE(dc->IsUnlockPose(POSE::POSE_2));
    EXPECT_FALSE(dc->IsReward(P::HAIR, "hair07"));

    // Once the disk is back, focus loss writes what is still pending.
    failing = false;
    dc->OnApplicationFocus(false);
    EXPECT_FALSE(dc->HasUnsavedChanges());
    // Both records were pending, so one focus loss has to write the pose to the player's file and
    // the item to the reward file.
    EXPECT_EQ(ReadPlayer().ListCurrentPoseData[0].Pose2Data, 1);
    EXPECT_TRUE(HasName(ReadReward().DefaultRewardData.HairData, "hair07"));
    // The lambda refers to locals of this pass and must not stay installed after it ends.
    writer = nullptr;
  }
}

// An unset or empty variable gives the default. Text that atoi cannot read gives 0, which as a
// loop count means no rounds at all.
int EnvInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

// A child saves in a tight loop and reports each finished save on a pipe; it is killed at a random
// moment. The file must parse and be no older than the last save reported done.
TEST_F(DataStoreTest, KillLoopDuringSaves) {
  const int loops = EnvInt("POMELLE_KILL_LOOPS", 200);
  std::mt19937 rng(static_cast<unsigned>(EnvInt("POMELLE_KILL_SEED", 11)));
  DollDataFiles files(dir.path());
  // Start() is not called in this test, so the folder has to be made here.
  fs::create_directories(dir / "Data");
  // The highest save number known to be on disk, with -1 for none yet. It carries over between
  // rounds, so numbers keep rising from child to child.
  int last = -1;
  for (int loop = 0; loop < loops; ++loop) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      CurrentData data;
      // 200 dolls make each save longer, which raises the chance that the kill lands inside one.
      data.ListCurrentDollData.assign(200, CurrentDollData{"0525420029002900380000000000", 0});
      for (int n = last + 1;; ++n) {
        data.ListCurrentDollData[0].DefaultDollId = n;
        // _exit ends the child at once, without running the test program's exit handlers in the
        // forked copy.
        if (!files.SavePlayer(data)) _exit(3);
        // Sent only after the save has returned, so a number on the pipe stands for a finished
        // save.
        if (write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
      }
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the pipe and would hang.
    close(fds[1]);
    usleep(static_cast<useconds_t>(rng() % 20000));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting first means the child can write nothing more, so the pipe and the file are final
    // when they are read.
    waitpid(pid, &status, 0);
    int n = 0;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    close(fds[0]);

    if (last < 0 && !fs::exists(PlayerFile())) continue;  // killed before the first save
    CurrentData loaded;
    std::string error;
    ASSERT_TRUE(DataJson::ReadCurrentData(ReadRaw(PlayerFile()), loaded, error)) << "loop " << loop << ": " << error;
    if (last >= 0) {
      ASSERT_EQ(loaded.ListCurrentDollData.size(), 200u);
      // The file may be ahead of the pipe, since a kill can fall between a save and its report.
      // With 7 reported and 8 on disk, the next child goes on from 9.
      ASSERT_GE(loaded.ListCurrentDollData[0].DefaultDollId, last) << "loop " << loop;
      last = loaded.ListCurrentDollData[0].DefaultDollId;
    }
  }
}

}  // namespace
