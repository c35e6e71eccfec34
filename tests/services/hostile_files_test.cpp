// What a hostile data folder holds in place of our files: FIFOs, devices, folders, deep nesting.
// Start-up must neither hang nor crash; the damage is set aside and defaults are used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "engine/core/Log.h"
#include "engine/platform/Signals.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "services/ServiceSettings.h"
#include "support/StorageSupport.h"

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::LogLevel;
using engine::PreferenceStore;
using storage_test::LogCapture;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;

namespace {

// Runs `read` and reports whether it came back within a few seconds. A reader stuck in open() on
// a FIFO is set free by opening the other end, so a failing case cannot hang the run.
bool ReturnsPromptly(const fs::path& fifo, const std::function<void()>& read) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
  const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  done.wait();
  if (fd >= 0) ::close(fd);
  return false;
}

}  // namespace

TEST(HostileFiles, AFifoInPlaceOfAFileNeitherHangsNorIsRead) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> read;
  };
  const Case cases[] = {
      {"any data file", "data.json",
       [](const fs::path& p) {
         std::string bytes;
         EXPECT_FALSE(AtomicFile::Read(p, bytes));
       }},
      {"preferences", "prefs.json",
       [](const fs::path& p) {
         PreferenceStore store(p);
         EXPECT_FALSE(store.Load());  // damage: set aside
       }},
      {"service settings", "services.json",
       [](const fs::path& p) { EXPECT_TRUE(services::ServiceSettings::Load(p, true).Section("x").is_object()); }},
      {"the log", "pomelle.log",
       [](const fs::path& p) {
         engine::Log::OpenFile(p);
         engine::Log::Info("not into a FIFO");
         engine::Log::OpenFile({});
       }},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const fs::path path = dir / c.file;
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_TRUE(ReturnsPromptly(path, [&] { c.read(path); })) << c.name;
  }
  // Other special files: refused as data, never read.
  for (const char* special : {"/dev/zero", "/dev/null", "/tmp"}) {
    std::string bytes;
    EXPECT_FALSE(AtomicFile::Read(special, bytes)) << special;
  }
}

TEST(HostileFiles, DeepNestingIsDamageForEveryReader) {
  const std::string deep = "{\"ints\": " + std::string(300000, '[') + std::string(300000, ']') + "}";
  TempFolder dir;
  WriteRaw(dir / "prefs.json", deep);
  WriteRaw(dir / "prefs.json.prev", R"({"ints": {"coins": 4}})");
  PreferenceStore store(dir / "prefs.json");
  LogCapture log;
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.GetInt("coins", 0), 4);  // the copy is used
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nested deeper than"));
}

// --screenshot and photos: a full disk never leaves a cut-short picture that looks written.
TEST(HostileFiles, APictureOnAFullDiskFailsAndLeavesNoFile) {
  TempFolder dir;
  engine::ImageData image(8, 8);
  const fs::path png = dir / "shot.png";
  const fs::path jpg = dir / "photo.jpg";
  {
    engine::AtomicFile::ScopedFaults full({nullptr,
                                           [](int, const void*, std::size_t) -> std::ptrdiff_t {
                                             errno = ENOSPC;
                                             return -1;
                                           },
                                           nullptr, nullptr, nullptr});
    EXPECT_FALSE(engine::ImageCodec::EncodePng(image, png));
    EXPECT_FALSE(engine::ImageCodec::EncodeJpeg(image, jpg, 75));
  }
  EXPECT_FALSE(fs::exists(png));
  EXPECT_FALSE(fs::exists(jpg));
  EXPECT_TRUE(engine::ImageCodec::EncodePng(image, png));
  EXPECT_GT(fs::file_size(png), 8u);
}

// The log loses only the lines a full disk or a size limit refuses; it carries on once the file
// takes lines again, says how many were lost, and SIGXFSZ does not end the program. Run in a
// child: the file-size limit is per process.
TEST(HostileFiles, TheLogOutlivesAFileSizeLimit) {
  TempFolder dir;
  const fs::path logFile = dir / "pomelle.log";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Signals::IgnoreFileSizeLimit();
    engine::Log::SetStderrLevel(LogLevel::Error);
    engine::Log::OpenFile(logFile);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    rlimit small = limit;
    small.rlim_cur = 2000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 100; ++i) engine::Log::Info("line ", i, " of a long run, padded to take room");
    ::setrlimit(RLIMIT_FSIZE, &limit);  // space comes back
    engine::Log::Info("after the limit");
    engine::Log::OpenFile({});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  const std::string text = ReadRaw(logFile);
  EXPECT_NE(text.find("line 0 "), std::string::npos);
  EXPECT_NE(text.find("log line(s) lost"), std::string::npos);
  EXPECT_NE(text.find("after the limit"), std::string::npos);
}

TEST(HostileFiles, TheLogRotatesSoItsSizeIsBounded) {
  TempFolder dir;
  const fs::path logFile = dir / "pomelle.log";
  engine::Log::SetRotateBytes(4096);
  engine::Log::OpenFile(logFile);
  for (int i = 0; i < 1000; ++i) engine::Log::Debug("rotation line ", i);
  engine::Log::OpenFile({});
  engine::Log::SetRotateBytes(engine::Log::kRotateBytes);
  EXPECT_LE(fs::file_size(logFile), 4096u);
  ASSERT_TRUE(fs::exists(logFile.string() + ".1"));
  EXPECT_LE(fs::file_size(logFile.string() + ".1"), 4096u);
  EXPECT_NE(ReadRaw(logFile).find("rotation line 999"), std::string::npos);
  EXPECT_FALSE(fs::exists(logFile.string() + ".2"));
}
