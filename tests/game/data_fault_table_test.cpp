// Faults of the file layer under the data store's saves: whatever the system call that fails, the
// saved file keeps its bytes, one line says which file and why, nothing is left behind and the
// data waits in memory for the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "support/game/DataSupport.h"

namespace {

using data_test::DataStoreTest;
using data_test::HasName;
using data_test::Item;
using engine::AtomicFile;
using engine::LogLevel;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using POSE = Configs::POSE_INDEX;
using T = Configs::ITEM_TYPE;
namespace fs = std::filesystem;

// What the injected calls do; function pointers cannot capture, so the table lives here.
struct Fault {
  int openErr = 0;  // for opens of a path containing `openMatch`
  const char* openMatch = ".tmp-";
  int writeErr = 0;  // after `writeOkCalls` calls that worked
  int writeOkCalls = 0;
  long writeCap = -1;            // most bytes one call takes; 0 takes nothing
  bool writeInterrupts = false;  // every other call fails with EINTR
  int fsyncErr = 0;
  int renameErr = 0;  // for the rename onto "<file>.prev" or, else, the one onto the file
  bool renamePrev = false;
  int linkErr = 0;
};

Fault g_fault;
int g_writeCalls = 0;
// A write loop that makes no progress would spin for ever; past this it fails instead.
constexpr int kWriteCallLimit = 100000;

const AtomicFile::FileOps& Real() { return AtomicFile::RealFileOps(); }

bool EndsWith(const char* s, const char* tail) {
  const size_t n = std::strlen(s), m = std::strlen(tail);
  return n >= m && std::strcmp(s + n - m, tail) == 0;
}

int FaultOpen(const char* path, int flags, int mode) {
  if (g_fault.openErr && std::strstr(path, g_fault.openMatch)) {
    errno = g_fault.openErr;
    return -1;
  }
  return Real().open(path, flags, mode);
}

std::ptrdiff_t FaultWrite(int fd, const void* data, std::size_t size) {
  const int call = ++g_writeCalls;
  if (call > kWriteCallLimit) {
    errno = EIO;
    return -1;
  }
  if (g_fault.writeInterrupts && call % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  if (g_fault.writeErr && call > g_fault.writeOkCalls) {
    errno = g_fault.writeErr;
    return -1;
  }
  if (g_fault.writeCap >= 0) size = std::min(size, static_cast<std::size_t>(g_fault.writeCap));
  return size == 0 ? 0 : Real().write(fd, data, size);
}

int FaultFsync(int fd) {
  if (g_fault.fsyncErr) {
    errno = g_fault.fsyncErr;
    return -1;
  }
  return Real().fsync(fd);
}

int FaultRename(const char* from, const char* to) {
  if (g_fault.renameErr && EndsWith(to, ".prev") == g_fault.renamePrev) {
    errno = g_fault.renameErr;
    return -1;
  }
  return Real().rename(from, to);
}

int FaultLink(const char* from, const char* to) {
  if (g_fault.linkErr) {
    errno = g_fault.linkErr;
    return -1;
  }
  return Real().link(from, to);
}

// The faults of `fault` for the lifetime of the scope.
class Faults {
 public:
  explicit Faults(const Fault& fault) {
    g_fault = fault;
    g_writeCalls = 0;
  }
  ~Faults() { g_fault = Fault{}; }

 private:
  AtomicFile::ScopedFaults scope_{AtomicFile::FileOps{FaultOpen, FaultWrite, FaultFsync, FaultRename, FaultLink}};
};

std::string Why(int err) { return std::generic_category().message(err); }

struct FailCase {
  const char* name;
  Fault fault;
  std::string reason;  // as the log line must give it
};

const FailCase kFailures[] = {
    {"disk full", {.writeErr = ENOSPC}, Why(ENOSPC)},
    {"disk full part way", {.writeErr = ENOSPC, .writeOkCalls = 3, .writeCap = 100}, Why(ENOSPC)},
    {"short write that takes nothing", {.writeCap = 0}, "no bytes written"},
    {"disk full creating the temporary", {.openErr = ENOSPC}, Why(ENOSPC)},
    {"fsync error", {.fsyncErr = EIO}, Why(EIO)},
    {"rename over the file fails", {.renameErr = EROFS}, Why(EROFS)},
    {"rename of the previous copy fails", {.renameErr = EIO, .renamePrev = true}, Why(EIO)},
    {"hard link fails", {.linkErr = EIO}, Why(EIO)},
    {"no hard links, disk full for the copy",
     {.openErr = ENOSPC, .openMatch = ".prev.tmp-", .linkErr = EPERM},
     Why(ENOSPC)},
};

// One save of each file, each through the data store's own save path.
struct Target {
  const char* name;
  fs::path file;
  std::function<void(DataController*)> change;   // changes memory and saves
  std::function<bool(DataController*)> changed;  // the change as the file holds it
};

class DataFaultTable : public DataStoreTest {
 protected:
  std::vector<Target> Targets() {
    return {
        {"player's file", PlayerFile(), [](DataController* dc) { dc->UnlockPose(POSE::POSE_2); },
         [this](DataController*) { return ReadPlayer().ListCurrentPoseData[0].Pose2Data == 1; }},
        {"reward file", RewardFile(),
         [](DataController* dc) {
           dc->_rewardData.DefaultRewardData.HairData.push_back(Item(T::HAIR, "hair77"));
           dc->SaveFileItemReward();
         },
         [this](DataController*) { return HasName(ReadReward().DefaultRewardData.HairData, "hair77"); }},
    };
  }

  // A started store whose files each have a previous copy that differs from them.
  DataController* StartWithHistory() {
    fs::remove_all(dir / "Data");
    UserData::SetIsClearData(true);
    DataController* dc = Start();
    dc->UnlockPose(POSE::POSE_1);
    dc->_rewardData.DefaultRewardData.HairData.push_back(Item(T::HAIR, "hair76"));
    EXPECT_TRUE(dc->SaveFileItemReward());
    return dc;
  }
};

TEST_F(DataFaultTable, FailedSaveKeepsTheFileLogsOnceLeavesNothingAndTheNextSaveWorks) {
  for (const FailCase& c : kFailures) {
    for (const Target& target : Targets()) {
      SCOPED_TRACE(std::string(c.name) + ", " + target.name);
      DataController* dc = StartWithHistory();
      const fs::path& file = target.file;
      const fs::path prev = file.string() + ".prev";
      const std::string before = ReadRaw(file), prevBefore = ReadRaw(prev);
      ASSERT_NE(before, prevBefore);
      LogCapture log;
      {
        Faults faults(c.fault);
        target.change(dc);
      }
      EXPECT_EQ(ReadRaw(file), before);
      // A rename that fails after .prev was pointed at the file leaves two good copies of it.
      const std::string prevAfter = ReadRaw(prev);
      EXPECT_TRUE(prevAfter == prevBefore || prevAfter == before);
      EXPECT_TRUE(NamesContaining(dir / "Data", ".tmp-").empty());
      const auto errors = log.At(LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(log.At(LogLevel::Warning).empty());
      EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      EXPECT_TRUE(dc->HasUnsavedChanges());

      // The disk is back: the pending data goes out with the next chance to save.
      dc->OnApplicationFocus(false);
      EXPECT_FALSE(dc->HasUnsavedChanges());
      EXPECT_TRUE(target.changed(dc));
      EXPECT_EQ(ReadRaw(prev), before);
      EXPECT_TRUE(NamesContaining(dir / "Data", ".tmp-").empty());
      EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    }
  }
}

// Calls that take part of the bytes, are interrupted or cannot link are normal: the save must
// still write every byte, quietly.
TEST_F(DataFaultTable, PartialInterruptedAndLinklessWritesStillSaveWhole) {
  const struct {
    const char* name;
    Fault fault;
  } cases[] = {
      {"64 bytes a call", {.writeCap = 64}},
      {"one byte a call", {.writeCap = 1}},
      {"interrupted every other call", {.writeCap = 1000, .writeInterrupts = true}},
      {"no hard links", {.linkErr = EPERM}},
  };
  for (const auto& c : cases) {
    for (const Target& target : Targets()) {
      SCOPED_TRACE(std::string(c.name) + ", " + target.name);
      DataController* dc = StartWithHistory();
      const fs::path& file = target.file;
      const std::string before = ReadRaw(file);
      LogCapture log;
      {
        Faults faults(c.fault);
        target.change(dc);
      }
      EXPECT_FALSE(dc->HasUnsavedChanges());
      EXPECT_TRUE(target.changed(dc));
      EXPECT_EQ(ReadRaw(fs::path(file.string() + ".prev")), before);
      EXPECT_TRUE(NamesContaining(dir / "Data", ".tmp-").empty());
      EXPECT_TRUE(log.At(LogLevel::Error).empty());
      EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    }
  }
}

}  // namespace
