/*
 * Runs AtomicFile against real temporary folders: replacing a file while keeping the previous
 * content as .prev, failing without harm to the old file, sweeping leftover temporaries and moving
 * a damaged file aside. The failure test walks a table whose entries arrange a folder, and in one
 * case a process-wide limit, that makes the write fail, and then applies the same checks to each.
 * That limit and the fixed clock would outlive their test, so both are restored before the checks
 * begin.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "engine/platform/WallClock.h"
#include "engine/storage/AtomicFile.h"
#include "support/StorageSupport.h"

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::LogLevel;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;

TEST(AtomicFile, EachWriteReplacesTheFileAndKeepsTheOneBeforeAsPrev) {
  TempFolder dir;
  const fs::path file = dir / "DollData.json";
  const fs::path prev = dir / "DollData.json.prev";
  const std::string big(100000, 'x');  // several blocks, so a partial copy would show

  ASSERT_TRUE(AtomicFile::Write(file, "first").ok);
  EXPECT_FALSE(fs::exists(prev));
  ASSERT_TRUE(AtomicFile::Write(file, big).ok);
  // Empty content is a save like any other: it replaces the file and pushes big into .prev,
  // dropping "first".
  ASSERT_TRUE(AtomicFile::Write(file, "").ok);

  std::string read;
  ASSERT_TRUE(AtomicFile::Read(file, read));
  EXPECT_EQ(read, "");
  ASSERT_TRUE(AtomicFile::Read(prev, read));
  EXPECT_EQ(read, big);
  EXPECT_TRUE(NamesContaining(dir.path(), ".tmp-").empty());

  EXPECT_FALSE(AtomicFile::Read(dir / "missing", read));
  EXPECT_FALSE(AtomicFile::Read(dir.path(), read));  // a folder is not a file
}

namespace {

// Steps run in the order setup, before, Write, after. An entry that leaves old empty has no
// earlier bytes to compare.
struct FailureCase {
  const char* name;
  // Prepares the folder and returns the path to write; `old` is what must survive there.
  std::function<fs::path(const TempFolder&, std::string& old)> setup;
  std::function<void()> before = [] {};
  std::function<void()> after = [] {};
  bool needsNonRoot = false;
};

rlimit g_savedFileLimit{};

}  // namespace

TEST(AtomicFile, AFailedWriteLeavesTheOldFileLogsOnceAndCleansUp) {
  const std::string payload(256 * 1024, 'n');
  const FailureCase cases[] = {
      {"parent is a regular file",
       [](const TempFolder& dir, std::string&) {
         WriteRaw(dir / "blocker", "i am a file");
         return dir / "blocker" / "prefs.json";
       }},
      {"target is a folder",
       [](const TempFolder& dir, std::string&) {
         // The subfolder keeps the target from being empty, so a plain remove cannot clear it out
         // of the way.
         fs::create_directories(dir / "prefs.json" / "inside");
         return dir / "prefs.json";
       }},
      {"disk full (file size limit)",
       [](const TempFolder& dir, std::string& old) {
         old = "{\"ints\":{\"level\":3}}";
         WriteRaw(dir / "prefs.json", old);
         return dir / "prefs.json";
       },
       [] {
         std::signal(SIGXFSZ, SIG_IGN);  // makes the write fail with EFBIG instead of killing us
         getrlimit(RLIMIT_FSIZE, &g_savedFileLimit);
         // Only the soft limit drops, to 4096 bytes, far below the 256 KiB payload; the hard limit
         // stays, so the process may raise it again.
         rlimit small = g_savedFileLimit;
         small.rlim_cur = 4096;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [] {
         // Limit first, signal second: with the default action back, a write past the limit would
         // end the process.
         setrlimit(RLIMIT_FSIZE, &g_savedFileLimit);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      {"read-only folder",
       [](const TempFolder& dir, std::string& old) {
         fs::create_directory(dir / "ro");
         old = "old bytes";
         WriteRaw(dir / "ro" / "prefs.json", old);
         // The old bytes stay readable, but no name can be created or renamed in the folder.
         fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "ro" / "prefs.json";
       },
       [] {}, [] {}, /*needsNonRoot=*/true},
  };

  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;  // root writes into read-only folders
    for (bool logFailure : {true, false}) {
      TempFolder dir;
      std::string old;
      const fs::path file = c.setup(dir, old);
      LogCapture log;
      c.before();
      const engine::WriteResult result = AtomicFile::Write(file, payload, logFailure);
      c.after();

      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
      const auto errors = log.At(LogLevel::Error);
      if (logFailure) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], result.error);
      } else {
        EXPECT_TRUE(errors.empty());
      }
      if (!old.empty()) {
        EXPECT_EQ(ReadRaw(file), old);
      }
      std::error_code ec;
      // The folder needs its write bit back before its contents can be deleted; ec keeps an error
      // from throwing.
      fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add, ec);
      EXPECT_TRUE(NamesContaining(file.parent_path(), ".tmp-").empty());
    }
  }
}

TEST(AtomicFile, RemovesOnlyTemporariesOfOtherProcesses) {
  TempFolder dir;
  fs::create_directories(dir / "Data");
  const std::string own = "prefs.json.tmp-" + std::to_string(getpid()) + "-1";
  const std::vector<std::string> stale = {"prefs.json.tmp-999999-3", "Data/DollData.json.tmp-12-1",
                                          "prefs.json.prev.tmp-5-20"};
  // Near misses of name.tmp-number-number: no numbers, one number, a letter for the first, a
  // letter after the second. own has the right form but carries this process's id.
  const std::vector<std::string> kept = {own,         "prefs.json", "notes.tmp-",        "a.tmp-12",
                                         "a.tmp-x-1", "a.tmp-1-2b", "Data/DollData.json"};
  for (const auto& name : stale) WriteRaw(dir / name, "partial");
  for (const auto& name : kept) WriteRaw(dir / name, "keep");

  EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir.path()), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_EQ(AtomicFile::RemoveStaleTemps(dir / "no-such-folder"), 0);
}

TEST(AtomicFile, MoveAsideStampsUtcTimeAndNeverOverwritesEarlierEvidence) {
  TempFolder dir;
  // 2024-03-05 07:08:09 UTC
  engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1709622489)));
  const fs::path file = dir / "ReWardData.json";
  LogCapture log;
  std::vector<fs::path> moved;
  for (const char* bytes : {"{broken", "[also broken"}) {
    WriteRaw(file, bytes);
    moved.push_back(AtomicFile::MoveAside(file, "not valid JSON"));
  }
  // Done before the ASSERT, which returns from the test when it fails and would leave the clock
  // fixed.
  engine::WallClock::UseSystem();

  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].filename(), "ReWardData.json.corrupt-20240305-070809");
  EXPECT_EQ(moved[1].filename(), "ReWardData.json.corrupt-20240305-070809-2");
  EXPECT_EQ(ReadRaw(moved[0]), "{broken");
  EXPECT_EQ(ReadRaw(moved[1]), "[also broken");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(AtomicFile::MoveAside(dir / "missing", "gone").empty());
}
