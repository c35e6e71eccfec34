/*
 * Checks where the data folder lies, how game paths map into it and how folder creation reports
 * failure. The first test steers the lookup through environment variables, which belong to the
 * whole process, so a scoped override puts the old values back. The last one works on a real
 * temporary folder and counts logged errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/storage/DataPaths.h"
#include "support/StorageSupport.h"

namespace fs = std::filesystem;
using engine::DataPaths;
using engine::LogLevel;
using storage_test::LogCapture;
using storage_test::TempFolder;
using storage_test::WriteRaw;

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, since setenv may invalidate what getenv returned. An unset
    // variable leaves old_ without a value, which is not the same as one set to empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataPaths, DefaultFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/pomelle"},
      {nullptr, "/home/player/.local/share/pomelle"},
      {"", "/home/player/.local/share/pomelle"},
      {"relative/data", "/home/player/.local/share/pomelle"},  // XDG says: ignore it
  };
  EnvOverride home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataPaths::DefaultFolder(), fs::path(c.expected));
  }
}

TEST(DataPaths, GamePathsStayInsideTheDataFolder) {
  const fs::path folder = "/data/pomelle";
  // The leading slash must be dropped: joined as it stands, an absolute path would replace the
  // folder.
  EXPECT_EQ(DataPaths::Under(folder, "/Data/DollData.json"), folder / "Data" / "DollData.json");
  EXPECT_EQ(DataPaths::Under(folder, "CaptureImage/PomellePhoto_3.jpg"),
            folder / "CaptureImage" / "PomellePhoto_3.jpg");
}

TEST(DataPaths, EnsureFolderReportsErrorsInsteadOfThrowing) {
  TempFolder dir;
  EXPECT_TRUE(DataPaths::EnsureFolder(dir / "a/b/c"));
  EXPECT_TRUE(DataPaths::EnsureFolder(dir / "a/b/c"));  // already there
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));

  WriteRaw(dir / "file", "x");
  // The first path exists but is no folder; the second would need a folder where a file is.
  for (const char* path : {"file", "file/below"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(DataPaths::EnsureFolder(dir / path));
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
  }
}
