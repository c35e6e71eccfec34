// The autoplay driver: the real program plays three dolls in a fresh data folder; inside the
// in-process game, a doll it cannot finish ends the run with the stuck exit code and the screen.
#include "apps/pomelle/Autoplay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Node.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/GameController.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using pomelle_app::Autoplay;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so the checks on its contents fail rather than
// this helper.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Expects one JSON object on each line and keeps their order. A malformed line or one without
// "name" throws, which fails the test.
std::vector<std::string> Names(const fs::path& file) {
  std::vector<std::string> out;
  std::istringstream in(Read(file));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("name"));
  return out;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(Autoplay, TheProgramPlaysThreeDollsInAFreshFolder) {
  const fs::path root = UniqueTempDir("pomelle_autoplay");
  fs::create_directories(root);
  const fs::path program = fs::path(POMELLE_TEST_BINARY_DIR) / ".." / "pomelle";
  // A window larger than the default one: every tap target (the ads' close boxes too) must follow
  // the screen, and a headless run draws nothing to learn it from.
  const std::string cmd = "'" + program.string() + "' --headless --window 720x1280 --autoplay 3 --seed 5 --data-dir '" +
                          (root / "data").string() + "' > '" + (root / "out.txt").string() + "' 2> '" +
                          (root / "err.txt").string() + "'";
  // std::system returns a wait status, not an exit code, hence WIFEXITED before WEXITSTATUS.
  // Standard error has its own file so that the doll lines can be parsed alone.
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(root / "err.txt");

  std::istringstream out(Read(root / "out.txt"));
  std::vector<std::string> codes;
  // Each doll is four words: "doll", its index, its code and its photo's path. Reading by words
  // requires a path without spaces.
  for (std::string word, code, photo; out >> word;) {
    int index = -1;
    out >> index >> code >> photo;
    EXPECT_EQ(word, "doll");
    // `codes` holds the dolls read so far, so the indices must run 0, 1, 2 without a gap or
    // repeat.
    EXPECT_EQ(index, static_cast<int>(codes.size()));
    EXPECT_EQ(code.size(), 28u);
    EXPECT_EQ(fs::path(photo), root / "data" / "CaptureImage" / ("PomellePhoto_" + std::to_string(index) + ".jpg"));
    // The size bound catches an empty or cut-off picture; a missing file makes file_size throw.
    EXPECT_GT(fs::file_size(photo), 10000u);
    codes.push_back(code);
  }
  ASSERT_EQ(codes.size(), 3u);
  size_t photos = 0;
  // Counts files on disk as well, so a photo that was saved but never reported is noticed.
  for (const auto& entry : fs::directory_iterator(root / "data" / "CaptureImage")) photos += entry.is_regular_file();
  EXPECT_EQ(photos, 3u);

  const auto player = nlohmann::json::parse(Read(root / "data" / "Data" / "DollData.json"));
  const auto& dolls = player.at("ListCurrentDollData");
  // The three finished dolls come first, in the order played, and at least one more entry follows
  // them.
  ASSERT_GE(dolls.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dolls[i].at("CurrentItemOnBody"), codes[i]) << i;

  const auto analytics = Names(root / "data" / "Data" / "analytics.jsonl");
  const auto attribution = Names(root / "data" / "Data" / "attribution.jsonl");
  // Levels count from 1 and finished dolls from 0: n = 1 looks for win_level_1, finish_doll_0 and
  // completed_level_1.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(Has(analytics, "win_level_" + std::to_string(n))) << n;
    EXPECT_TRUE(Has(analytics, "finish_doll_" + std::to_string(n - 1))) << n;
    EXPECT_TRUE(Has(attribution, "completed_level_" + std::to_string(n))) << n;
  }
  fs::remove_all(root);
}

TEST(Autoplay, ADollItCannotFinishEndsTheRunNamingTheScreen) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  std::ostringstream out, err;
  Autoplay autoplay(1, out, err);
  // The driver acts from inside the game's own frames, so advancing the harness is all it takes to
  // let it play.
  game.app().onFrame = [&](engine::Application& app, double seconds) { autoplay.Step(app, seconds); };
  // Until the face wash is on screen; then the pad is out of reach.
  GameController* gameplay = GameController::Instance();
  // Waits up to 1200 frames, 20 seconds at 60 a second. The null test comes first because the
  // drama may not exist yet in the early frames.
  for (int i = 0; i < 20 * 60 && !(gameplay->_princeDrama && gameplay->_princeDrama->IsTutShown()); ++i)
    game.AdvanceFrames(1);
  ASSERT_TRUE(gameplay->_princeDrama->IsTutShown());
  // With the pad inactive the face wash cannot be completed, so the driver runs into its time
  // limit on a known screen.
  gameplay->_princeDrama->_cottonPad->node().SetActive(false);
  // The driver's own limit plus 30 seconds of slack, in frames: a limit of 100 seconds would give
  // 130 * 60 = 7800. The loop normally ends earlier, at the quit request.
  const int limit = static_cast<int>((Autoplay::kDollTimeLimit + 30) * 60);
  for (int i = 0; i < limit && !game.app().QuitRequested(); ++i) game.AdvanceFrames(1);
  EXPECT_TRUE(game.app().QuitRequested());
  EXPECT_EQ(game.app().ExitCode(), Autoplay::kStuckExit);
  EXPECT_NE(err.str().find("stuck on: face wash"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "") << "no doll finished";
  EXPECT_EQ(autoplay.Finished(), 0);
}
