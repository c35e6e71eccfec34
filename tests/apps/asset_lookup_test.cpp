#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/pomelle/AssetLookup.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using pomelle_app::AssetPlaces;
using pomelle_app::LookForAssets;

namespace {

const fs::path kProgram = fs::path(POMELLE_TEST_BINARY_DIR) / ".." / "pomelle";
const fs::path kSourceAssets = fs::path(POMELLE_SOURCE_ASSETS);

// A usable assets folder: the real Resources behind a link, so that the game starts from it.
void MakeAssets(const fs::path& dir) {
  fs::create_directories(dir);
  fs::create_directory_symlink(kSourceAssets / "Resources", dir / "Resources");
}

// The built program at `exe`: a hard link (a copy across file systems), never a symbolic link,
// since the program finds its own folder through the resolved executable path.
void PlaceProgram(const fs::path& exe) {
  fs::create_directories(exe.parent_path());
  std::error_code ec;
  fs::create_hard_link(kProgram, exe, ec);
  if (ec) fs::copy_file(kProgram, exe);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

// Runs the program for one frame from `cwd`, POMELLE_ASSETS set to `env` (unset if empty).
ProgramRun RunFrom(const fs::path& cwd, const fs::path& exe, const fs::path& root, const std::string& env,
                   const std::string& option) {
  std::string cmd = "cd " + Quote(cwd) + " && env -u POMELLE_ASSETS";
  if (!env.empty()) cmd += " POMELLE_ASSETS=" + Quote(env);
  cmd += " " + Quote(exe) + " --headless --frames 1 --data-dir " + Quote(root / "data");
  if (!option.empty()) cmd += " --assets " + Quote(option);
  cmd += " > " + Quote(root / "out.txt") + " 2>&1";
  ProgramRun r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(root / "out.txt");
  std::stringstream s;
  s << in.rdbuf();
  r.output = s.str();
  return r;
}

}  // namespace

// The real program, placed in a scratch layout and started from an unrelated working directory,
// takes the first usable place in order: --assets, POMELLE_ASSETS, assets/ beside it,
// ../share/pomelle/assets, the source tree. Every case has the later places present too.
TEST(AssetLookup, TheProgramTakesTheFirstUsablePlaceFromAnyFolder) {
  ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
  struct Case {
    const char* name;
    std::vector<std::string> usable;  // folders with assets, under the scratch root
    std::vector<std::string> bare;    // folders without Resources, to be passed over
    const char* env;                  // under the root; "" leaves POMELLE_ASSETS unset
    const char* option;               // as typed, relative to the working folder "cwd"
    const char* expect;               // under the root; "" is the source tree
  };
  const Case cases[] = {
      {"option first", {"opt", "env", "bin/assets", "share/pomelle/assets"}, {}, "env", "../opt", "opt"},
      {"environment next", {"env", "bin/assets", "share/pomelle/assets"}, {}, "env", "", "env"},
      {"beside the program", {"bin/assets", "share/pomelle/assets"}, {}, "", "", "bin/assets"},
      {"installed prefix", {"share/pomelle/assets"}, {"bin/assets"}, "", "", "share/pomelle/assets"},
      {"source tree last", {}, {"bin/assets", "share/pomelle/assets"}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root("pomelle_assets");
    fs::create_directories(root / "cwd");
    for (const std::string& d : c.usable) MakeAssets(root / d);
    for (const std::string& d : c.bare) fs::create_directories(root / d);
    PlaceProgram(root / "bin/pomelle");
    ProgramRun run =
        RunFrom(root / "cwd", root / "bin/pomelle", root.path(), *c.env ? (root / c.env).string() : "", c.option);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    fs::path expect = *c.expect ? root / c.expect : kSourceAssets;
    EXPECT_NE(run.output.find("assets folder: " + expect.lexically_normal().string() + "\n"), std::string::npos)
        << run.output;
  }
}

// A place chosen on purpose that has no assets is an error naming it, never a silent fallback.
TEST(AssetLookup, AWrongChosenPlaceFailsAndSaysWhere) {
  TempFolder root("pomelle_assets");
  MakeAssets(root / "bin/assets");
  fs::create_directories(root / "bare");
  PlaceProgram(root / "bin/pomelle");
  struct Case {
    const char* env;
    const char* option;
    const char* named;
  };
  const Case cases[] = {{"", "missing", "cwd/missing"}, {"bare", "", "bare"}};
  fs::create_directories(root / "cwd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ProgramRun run =
        RunFrom(root / "cwd", root / "bin/pomelle", root.path(), *c.env ? (root / c.env).string() : "", c.option);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("looked in: " + (root / c.named).string() + " (use --assets DIR or POMELLE_ASSETS)"),
              std::string::npos)
        << run.output;
  }
}

TEST(AssetLookup, TheErrorNamesEveryPlaceInOrder) {
  TempFolder root("pomelle_assets");
  AssetPlaces places;
  places.programDir = root / "bin/";
  places.sourceTree = root / "src/assets";
  auto lookup = LookForAssets(places);
  EXPECT_TRUE(lookup.found.empty());
  const std::string r = root.path().string();
  EXPECT_EQ(lookup.Error(), "no assets folder found; looked in: " + r + "/bin/assets, " + r +
                                "/share/pomelle/assets, " + r + "/src/assets (use --assets DIR or POMELLE_ASSETS)");
}
