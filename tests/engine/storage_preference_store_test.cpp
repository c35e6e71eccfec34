/*
 * Saves values through one store object and reads them back through another, so most checks are
 * about what reached the disk rather than what memory still holds. Each test works in its own
 * temporary folder. The path under test runs from setters that mark the store dirty, through a
 * flush or a forced save, to a load that falls back to the previous copy when the main file is
 * damaged. The disk failure test replaces the clock and the file open call, which lets it count
 * write attempts without waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "support/StorageSupport.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;

TEST(PreferenceStore, ValuesSurviveANewStoreObject) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  {
    // The first store goes out of scope before the second one loads, so the later checks can only
    // pass on values read from the file.
    PreferenceStore store(file);
    EXPECT_TRUE(store.Load());  // no file yet: empty, not an error
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetInt("zero", 0);
    store.SetString("name", "Ünïcødé ドレス");
    store.SetString("empty", "");
    store.SetString("tricky", "quote \" backslash \\ newline \n end");
    store.SetString("gone", "soon");
    store.DeleteKey("gone");
    EXPECT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  ASSERT_TRUE(store.Load());
  // Loading is not a change: a store that came up dirty would rewrite its file on the first flush.
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(store.GetInt("max", 0), INT_MAX);
  EXPECT_EQ(store.GetInt("min", 0), INT_MIN);
  // GetInt("zero", 0) would give 0 for a missing key too, so only HasKey can prove that the zero
  // was stored.
  EXPECT_TRUE(store.HasKey("zero"));
  EXPECT_EQ(store.GetString("name", ""), "Ünïcødé ドレス");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "def"), "");
  EXPECT_EQ(store.GetString("tricky", ""), "quote \" backslash \\ newline \n end");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("absent", 42), 42);

  // The deletion reaches the file only through the save, which is why a third store checks it.
  store.DeleteAll();
  store.Save();
  PreferenceStore cleared(file);
  cleared.Load();
  EXPECT_FALSE(cleared.HasKey("max"));
}

TEST(PreferenceStore, AKeyHoldsOneValueOfEitherType) {
  TempFolder dir;
  PreferenceStore store(dir / "prefs.json");
  store.SetInt("k", 1);
  store.SetString("k", "text");
  // Setting a string drops the int under the same key, so the caller's default, 7, comes back.
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k", ""), "text");
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetString("k", "def"), "def");
  store.Save();

  // The raw file is parsed because the getters could hide a stale entry. Load treats a key present
  // in both sections as damage, so the store must never write one.
  const auto json = nlohmann::json::parse(ReadRaw(dir / "prefs.json"));
  EXPECT_EQ(json["ints"]["k"], 5);
  EXPECT_FALSE(json["strings"].contains("k"));
}

TEST(PreferenceStore, WritesOnlyWhenSomethingChanged) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.Load();
  store.FlushIfDirty();
  EXPECT_FALSE(fs::exists(file));  // nothing set, nothing written

  store.SetInt("volume", 3);
  EXPECT_TRUE(store.IsDirty());
  store.FlushIfDirty();
  ASSERT_TRUE(fs::exists(file));

  // A removed file shows whether anything wrote it again.
  fs::remove(file);
  store.FlushIfDirty();
  store.SetInt("volume", 3);  // same value
  store.DeleteKey("never-set");
  store.FlushIfDirty();
  EXPECT_FALSE(fs::exists(file));

  store.SetInt("volume", 4);
  store.FlushIfDirty();
  EXPECT_TRUE(fs::exists(file));
}

namespace {
std::atomic<int> g_opens{0};
// Takes the place of the system's open call and fails the way a full disk does. The counter shows
// how often the store tried to write.
int FullDiskOpen(const char*, int, int) {
  ++g_opens;
  errno = ENOSPC;
  return -1;
}
}  // namespace

// A full disk must not cost a write and a sync every frame: after a failure the store tries again
// only once something changed and the retry interval has passed; Save() (focus loss, quit) always
// tries. One error line per outage.
TEST(PreferenceStore, AFailingDiskBacksOffAndIsLoggedOncePerOutage) {
  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  // The store reads this variable through the lambda's reference, so adding to it moves the
  // store's clock.
  auto now = std::chrono::steady_clock::time_point{};
  store.SetClock([&] { return now; });
  LogCapture log;
  {
    engine::AtomicFile::ScopedFaults full({FullDiskOpen, nullptr, nullptr, nullptr, nullptr});
    g_opens = 0;
    store.SetInt("coins", 10);
    struct Step {
      const char* what;
      bool change;
      int secondsLater;
      // The running total since the counter was reset, not the opens of this step alone.
      int opensAfter;
    };
    // The first failure is at 0 s. The changes come at 1 s and 6 s, the retries at 5 s and 10 s,
    // and the last step at 70 s finds nothing new to write.
    const Step steps[] = {
        {"no change: no retry", false, 0, 1},
        {"a change within the interval: waits", true, 1, 1},
        {"the interval has passed since that change", false, 4, 2},
        {"a change right after the retry: waits", true, 1, 2},
        {"the interval has passed again", false, 4, 3},
        {"no change since: no retry, however long", false, 60, 3},
    };
    store.FlushIfDirty();
    EXPECT_EQ(g_opens, 1);
    for (const Step& step : steps) {
      now += std::chrono::seconds(step.secondsLater);
      // The two steps with a change take coins from 10 to 12, the value expected once the disk
      // works again.
      if (step.change) store.SetInt("coins", store.GetInt("coins", 0) + 1);
      // Several flushes at the same clock time: a retry that has just failed must not be repeated
      // by the next frame.
      for (int frame = 0; frame < 3; ++frame) store.FlushIfDirty();
      EXPECT_EQ(g_opens, step.opensAfter) << step.what;
    }
    EXPECT_FALSE(store.Save());  // quit and focus loss never wait
    EXPECT_EQ(g_opens, 4);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
  }
  // The disk comes back: the next change saves what memory kept.
  now += std::chrono::seconds(5);
  store.SetInt("gems", 1);
  store.FlushIfDirty();
  EXPECT_FALSE(store.IsDirty());
  PreferenceStore reread(file);
  reread.Load();
  EXPECT_EQ(reread.GetInt("coins", 0), 12);
  EXPECT_EQ(reread.GetInt("gems", 0), 1);

  const fs::path blocker = dir / "Data";
  WriteRaw(blocker, "a file where the folder should be");
  PreferenceStore blocked(blocker / "prefs.json");
  blocked.SetInt("coins", 11);
  EXPECT_FALSE(blocked.Save());
  EXPECT_EQ(log.At(LogLevel::Error).size(), 2u);  // a new outage, a new line
}

namespace {

// One state of the folder before loading and what the load must make of it.
struct DamageCase {
  const char* name;
  std::optional<std::string> file;  // none: no file on disk
  std::optional<std::string> prev;
  // False whenever a damaged file was met, even if the previous copy then supplied the values.
  bool loadOk;
  int level;  // -1: the store comes up empty
  size_t movedAside;
};

// Level 4 appears in no main file below, so reading 4 proves that the previous copy was used.
const std::string kGoodPrev = R"({"ints":{"level":4},"strings":{"name":"prev"}})";

}  // namespace

TEST(PreferenceStore, DamagedFilesAreMovedAsideAndThePreviousCopyTakesOver) {
  // One bad entry condemns the whole file. 4294967296 is 2^32, which would wrap to 0 if it were
  // narrowed to 32 bits, so it has to be refused instead.
  const DamageCase cases[] = {
      {"truncated JSON", R"({"ints":{"level":)", kGoodPrev, false, 4, 1},
      {"empty file", "", kGoodPrev, false, 4, 1},
      {"root is not an object", "[1,2]", kGoodPrev, false, 4, 1},
      {"int stored as text", R"({"ints":{"level":"5"}})", kGoodPrev, false, 4, 1},
      {"fraction", R"({"ints":{"level":1.5}})", kGoodPrev, false, 4, 1},
      {"beyond int range", R"({"ints":{"level":4294967296}})", kGoodPrev, false, 4, 1},
      {"section of wrong type", R"({"ints":{},"strings":[]})", kGoodPrev, false, 4, 1},
      {"key in both sections", R"({"ints":{"k":1},"strings":{"k":"a"}})", kGoodPrev, false, 4, 1},
      {"damaged, no previous copy", "garbage", std::nullopt, false, -1, 1},
      {"both damaged", "garbage", "also garbage", false, -1, 2},
      {"only the previous copy left", std::nullopt, kGoodPrev, true, 4, 0},
      {"a missing section is an empty one", R"({"ints":{"level":9}})", kGoodPrev, true, 9, 0},
      {"nothing on disk", std::nullopt, std::nullopt, true, -1, 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir / "prefs.json";
    if (c.file) WriteRaw(file, *c.file);
    if (c.prev) WriteRaw(dir / "prefs.json.prev", *c.prev);

    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.Load(), c.loadOk);
    EXPECT_EQ(store.GetInt("level", -1), c.level);
    EXPECT_EQ(NamesContaining(dir.path(), ".corrupt-").size(), c.movedAside);
    // With the main file missing nothing is moved aside, yet taking over the previous copy still
    // counts as a recovery.
    const bool recovered = c.movedAside > 0 || (!c.file && c.prev);
    // Compared both ways: a normal load must leave no warning either.
    EXPECT_EQ(!log.At(LogLevel::Warning).empty(), recovered) << "a recovery must show in the log";

    // The next flush puts a good file back in place.
    store.FlushIfDirty();
    // This load must succeed even where the first one reported damage, and must give the same
    // level.
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("level", -1), c.level);
  }
}
