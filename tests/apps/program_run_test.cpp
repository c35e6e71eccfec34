// The real program from start to exit, as a player's machine runs it. Under the sanitizer build
// this is what catches faults at exit (static destruction order, leaks) that no unit test sees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/StorageSupport.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  // Stays -1 until a run has filled it in, so an unused result never looks like success.
  int exitCode = -1;
  std::string errors;  // the program's stderr
};

// Runs the program through the shell with offscreen video and dummy audio, so no display or sound
// device is needed. args goes into the command as it is, so callers must quote their own paths.
// The kill after 60 seconds turns a hang into a failed run.
ProgramRun RunProgram(const std::string& args, const fs::path& folder) {
  const fs::path program = fs::path(POMELLE_TEST_BINARY_DIR).parent_path() / "pomelle";
  const fs::path err = folder / "stderr.txt";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL 60 '" +
                              program.string() + "' --headless --assets '" + POMELLE_SOURCE_DIR "/assets' " + args +
                              " 2> '" + err.string() + "' > /dev/null";
  const int status = std::system(command.c_str());
  ProgramRun r;
  // If the shell did not exit normally there is no exit code to extract, and 128 keeps that from
  // reading as 0.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  r.errors = storage_test::ReadRaw(err);
  return r;
}

// Looked for apart from the exit code, because undefined-behaviour reports can be printed while
// the program carries on and still exits with 0.
bool SanitizerSpoke(const std::string& errors) {
  for (const char* word : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"}) {
    if (errors.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(AppRun, StartsAndExitsCleanlyEvenOnAHostileDataFolder) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
  };
  // The order matters: all cases work on one data folder, and each starts from what the earlier
  // ones left there.
  const Case cases[] = {
      {"a first run", [](const fs::path&) {}},
      {"a second run", [](const fs::path&) {}},  // same folder: the files of the first run
      {"FIFOs and deep nesting in place of the files",
       [](const fs::path& data) {
         // The old file must go first, since mkfifo fails on an existing path. Opening a FIFO for
         // reading normally blocks until a writer appears, so a program that did so would hang
         // until the time limit.
         fs::remove(data / "prefs.json");
         ::mkfifo((data / "prefs.json").c_str(), 0600);
         // The brackets balance, so this is valid JSON, but 100000 levels deep: a parser that
         // recurses per level could run out of stack. The file below is deep too, and never
         // closed.
         storage_test::WriteRaw(data / "services.json", std::string(100000, '[') + std::string(100000, ']'));
         fs::create_directories(data / "Data");
         storage_test::WriteRaw(data / "Data" / "remote_config.json", "{\"values\": " + std::string(100000, '{'));
         fs::remove(data / "Data" / "DollData.json");
         ::mkfifo((data / "Data" / "DollData.json").c_str(), 0600);
       }},
      {"a long-time player: more dolls on the home row than texts the cache holds",
       [](const fs::path& data) {
         // The previous case left a FIFO under this name, and writing into it would block with no
         // reader, so it is replaced by a plain file.
         fs::remove(data / "prefs.json");
         storage_test::WriteRaw(data / "prefs.json", R"({"ints": {"dollCompletedCount": 700, "currentDollIndex": 700,
           "dollStartCount": 700, "isSkipHome": 0, "isFirstInHome": 0, "isPlayFirstLevel": 1, "isClearData": 0},
           "strings": {"versionCode_Kestle8": ")" POMELLE_VERSION R"("}})");
       }},
  };
  storage_test::TempFolder dir;
  const fs::path data = dir / "data";
  for (const Case& c : cases) {
    c.prepare(data);
    const ProgramRun r =
        RunProgram("--frames 240 --data-dir '" + data.string() + "' --screenshot '" + (dir / "shot.png").string() + "'",
                   dir.path());
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.errors;
    EXPECT_FALSE(SanitizerSpoke(r.errors)) << c.name << "\n" << r.errors;
    EXPECT_TRUE(fs::exists(dir / "shot.png")) << c.name;
  }
}

TEST(AppRun, AScreenshotThatCannotBeWrittenExitsNonZero) {
  storage_test::TempFolder dir;
  // no-such-folder is never created, so the picture has nowhere to go while the data folder is an
  // ordinary one.
  const ProgramRun r = RunProgram("--frames 5 --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                                      (dir / "no-such-folder" / "shot.png").string() + "'",
                                  dir.path());
  EXPECT_NE(r.exitCode, 0) << r.errors;
  EXPECT_FALSE(fs::exists(dir / "no-such-folder" / "shot.png"));
  EXPECT_FALSE(SanitizerSpoke(r.errors)) << r.errors;
}
