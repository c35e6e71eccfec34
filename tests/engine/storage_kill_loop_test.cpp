// Kills a process that saves preferences in a tight loop, at random moments, and checks that
// every kill leaves a store that loads whole and has lost at most the save in flight.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "support/StorageSupport.h"
#include "tools/pref_writer.h"

extern char** environ;

namespace fs = std::filesystem;
using engine::PreferenceStore;
using storage_test::NamesContaining;
using storage_test::TempFolder;

namespace {

int EnvInt(const char* name, int def) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? std::atoi(value) : def;
}

// The writer, with its stdout on a pipe we read.
class WriterProcess {
 public:
  WriterProcess(const fs::path& tool, const fs::path& file) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    out_ = fds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string toolPath = tool.string(), filePath = file.string();
    char* argv[] = {const_cast<char*>(toolPath.c_str()), const_cast<char*>(filePath.c_str()), nullptr};
    if (posix_spawn(&pid_, toolPath.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;
  ~WriterProcess() {
    if (pid_ > 0) KillNow();
    if (out_ >= 0) ::close(out_);
  }

  bool Started() const { return pid_ > 0 && out_ >= 0; }

  // Waits for the first line; false on timeout or when the writer died first.
  bool WaitForFirstLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (text_.find('\n') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      if (!ReadSome()) return false;
    }
    return true;
  }

  // SIGKILL, reap, and collect everything it printed. True when SIGKILL is what ended it.
  bool KillNow() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  const std::string& Output() const { return text_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string text_;
};

struct Reported {
  int ready = -1;
  int lastSaved = -1;
  int saves = 0;
};

Reported Parse(const std::string& output) {
  Reported r;
  std::istringstream in(output);
  std::string word;
  int value = 0;
  while (in >> word >> value) {
    if (word == "ready") r.ready = value;
    if (word == "saved") {
      r.lastSaved = value;
      ++r.saves;
    }
  }
  return r;
}

// The counter of a saved file, after checking that all its keys belong to that one save.
int CheckWhole(const nlohmann::json& json) {
  const int counter = json["ints"].value("counter", 0);
  EXPECT_EQ(json["ints"].value("mirror", 0), -counter);
  EXPECT_EQ(json["strings"].value("label", ""), PrefWriterLabel(counter));
  EXPECT_EQ(json["strings"].value("blob", ""), PrefWriterBlob(counter));
  return counter;
}

}  // namespace

TEST(PreferenceStoreKillLoop, SigkillNeverLeavesAnUnreadableStore) {
  const int kills = EnvInt("POMELLE_KILL_LOOPS", 200);
  const unsigned seed = static_cast<unsigned>(EnvInt("POMELLE_KILL_SEED", 20240611));
  RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);

  TempFolder dir;
  const fs::path file = dir / "prefs.json";
  const fs::path tool = fs::path(POMELLE_TEST_BINARY_DIR) / "pref_writer";
  ASSERT_TRUE(fs::exists(tool)) << tool;

  int stored = 0;  // the counter the store held after the previous kill
  int totalSaves = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
    WriterProcess writer(tool, file);
    ASSERT_TRUE(writer.Started());
    ASSERT_TRUE(writer.WaitForFirstLine(10000)) << writer.Output();
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_TRUE(writer.KillNow()) << "the writer ended by itself: " << writer.Output();

    const Reported reported = Parse(writer.Output());
    ASSERT_EQ(reported.ready, stored) << "the writer loaded something else than we did";
    totalSaves += reported.saves;
    const int floor = std::max(stored, reported.lastSaved);

    // The file itself is replaced in one rename, so once written it is never missing.
    if (floor > 0) {
      ASSERT_TRUE(fs::exists(file));
    }
    PreferenceStore store(file);
    ASSERT_TRUE(store.Load()) << "damaged store after a kill";
    const int counter = store.GetInt("counter", 0);
    // Every reported save is on disk; at most the one being written when the kill came is extra.
    ASSERT_GE(counter, floor);
    ASSERT_LE(counter, floor + 1);
    ASSERT_TRUE(NamesContaining(dir.path(), ".corrupt-").empty());

    // Both the file and the previous copy are whole saves, never a mix of two.
    for (const fs::path& path : {file, fs::path(file.string() + ".prev")}) {
      std::string bytes;
      if (!engine::AtomicFile::Read(path, bytes)) continue;
      const auto json = nlohmann::json::parse(bytes, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << path;
      ASSERT_LE(CheckWhole(json), counter) << path;
    }
    // Each start sweeps the last run's leftovers, so they cannot pile up.
    const auto temps = NamesContaining(dir.path(), ".tmp-");
    ASSERT_LE(temps.size(), 2u) << ::testing::PrintToString(temps) << writer.Output();
    stored = counter;
  }
  RecordProperty("saves", totalSaves);
  EXPECT_GT(totalSaves, 0) << "no kill landed after a save; the loop tested nothing";
  engine::AtomicFile::RemoveStaleTemps(dir.path());
  EXPECT_TRUE(NamesContaining(dir.path(), ".tmp-").empty());
}
