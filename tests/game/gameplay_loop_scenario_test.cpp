// The whole loop as a player plays it, three times from a first start: the face wash, a choice in
// every step, the banners, a background, the second pose and the photo, the before-and-after
// show of the first doll, the battle and Next; then home. Writes screenshots of the captions, the
// rating popup after the battle and the home carousel to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/pomelle/Autoplay.h"
#include "engine/core/Node.h"
#include "engine/platform/Overlay.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/photos/Album.h"
#include "game/ui/DollSelection.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/Rate.h"
#include "game/ui/UIManager.h"
#include "services/Services.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kScreen = "GameManager/Canvas/GamePlay/GamePlay/";

std::vector<std::string> EventNames(const fs::path& file) {
  services::Services::Flush();
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("name"));
  return out;
}

// `wanted` appears in `all` in this order (other events may come between).
bool InOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& e : all)
    if (at < wanted.size() && e == wanted[at]) ++at;
  return at == wanted.size();
}

std::vector<std::string> Only(const std::vector<std::string>& all, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& e : all)
    for (const std::string& p : prefixes)
      if (e.rfind(p, 0) == 0) out.push_back(e);
  return out;
}

// The screenshots taken along the way, each once, when its moment has lasted a little.
class Shots {
 public:
  explicit Shots(GameHarness& game) : game_(game) {}
  void Look() {
    GameController* gc = GameController::Instance();
    Text* caption = gc ? gc->_beforeAfterText.Get() : nullptr;
    const bool captionOn = caption && caption->GetNode()->ActiveInHierarchy();
    Hold("loop_before.png", captionOn && caption->text == "Before", before_);
    Hold("loop_after.png", captionOn && caption->text == "After", after_);
    UIManager* ui = UIManager::Instance();
    Rate* rate = ui ? ui->CurrentRate() : nullptr;
    Hold("loop_rating_after_battle.png", rate && rate->GetNode()->ActiveInHierarchy() && gc && gc->_battle->IsShown(),
         rating_);
  }
  bool beforeSeen = false, afterSeen = false, ratingSeen = false;

 private:
  struct Moment {
    int frames = 0;
    bool taken = false;
  };
  void Hold(const char* name, bool now, Moment& m) {
    m.frames = now ? m.frames + 1 : 0;
    if (m.taken || m.frames < 40) return;  // the caption or popup has settled
    m.taken = true;
    EXPECT_TRUE(game_.Screenshot(game_.ArtifactPath(name)));
    if (&m == &before_) beforeSeen = true;
    if (&m == &after_) afterSeen = true;
    if (&m == &rating_) ratingSeen = true;
  }
  GameHarness& game_;
  Moment before_, after_, rating_;
};

}  // namespace

TEST(LoopScenario, ThreeDollsFromAFirstStartThenHome) {
  const fs::path dir = UniqueTempDir("pomelle_loop");
  fs::create_directories(dir);
  // Analytics ready at once; the ads as they ship, closed by the player.
  std::ofstream(dir / "services.json") << R"({"analytics": {"checkLatency": 0.1}})";
  HarnessOptions options;
  options.dataDir = dir;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());

  std::ostringstream out, err;
  pomelle_app::Autoplay autoplay(3, out, err);
  Shots shots(game);
  game.app().onFrame = [&](Application& app, double seconds) {
    autoplay.Step(app, seconds);
    shots.Look();
  };
  const int limit = 3 * static_cast<int>(pomelle_app::Autoplay::kDollTimeLimit) * 60;
  for (int i = 0; i < limit && !game.app().QuitRequested(); ++i) game.AdvanceFrames(1);
  game.app().onFrame = nullptr;
  ASSERT_TRUE(game.app().QuitRequested()) << "on: " << autoplay.Screen();
  ASSERT_EQ(game.app().ExitCode(), 0) << err.str();
  EXPECT_TRUE(shots.beforeSeen && shots.afterSeen) << "the first doll's before-and-after show";
  EXPECT_TRUE(shots.ratingSeen) << "the rating offer after the battle of the rating doll";
  EXPECT_TRUE(UserData::IsShowedRate());

  // One line per doll: its index, its outfit as stored, its photo.
  std::vector<std::string> codes;
  std::istringstream lines(out.str());
  for (std::string word, code, photo; lines >> word;) {
    int index = -1;
    lines >> index >> code >> photo;
    EXPECT_EQ(word, "doll");
    EXPECT_EQ(index, static_cast<int>(codes.size()));
    EXPECT_EQ(code, DataController::Instance()->FakeData(index).CurrentItemOnBody);
    EXPECT_NE(code,
              DataController::Instance()->GetDefaultSkin(DataController::Instance()->FakeData(index).DefaultDollId));
    EXPECT_EQ(fs::path(photo), dir / "CaptureImage" / ("PomellePhoto_" + std::to_string(index) + ".jpg"));
    EXPECT_TRUE(fs::exists(photo));
    codes.push_back(code);
  }
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(UserData::DollCompletedCount(), 3);
  EXPECT_EQ(UserData::CurrentDollIndex(), 3);

  // Home from the fourth doll's first step: the carousel wears the three finished outfits.
  game.AdvanceSeconds(1);  // the wipe into the fourth doll uncovers
  ASSERT_FALSE(OverlayStack::GameSuspended());
  ASSERT_TRUE(game.Tap(kScreen + "HomeButton"));
  game.AdvanceSeconds(2);
  Home* home = UIManager::Instance()->Home();
  ASSERT_TRUE(home && home->GetNode()->ActiveInHierarchy());
  ASSERT_GE(home->_listDoll.size(), 4u);
  auto wears = [&](size_t i) {
    DollSelection* entry = home->_listDoll[i].Get();
    ASSERT_TRUE(entry && entry->Doll()) << i;
    EXPECT_EQ(entry->SkinData(), codes[i]) << i;
    EXPECT_EQ(DataController::ConvertListToStringSkinData(entry->Doll()->GetDollData()), codes[i]) << i;
  };
  // Figures are made for the entries near the selection (the fourth doll) ...
  wears(1);
  wears(2);
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("loop_home_after_three.png")));
  // ... and a page back for the first one too.
  ASSERT_TRUE(game.Tap("GameManager/Canvas/SceneParent/Home/Content/Stage/PrevArrow"));
  game.AdvanceSeconds(1);
  wears(0);
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("loop_home_after_three_prev.png")));

  ASSERT_TRUE(game.Tap("GameManager/Canvas/SceneParent/Home/Content/AlbumButton"));
  game.AdvanceSeconds(1.5);
  auto* album = dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
  ASSERT_TRUE(album && album->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(album->_listAvailableImage, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("loop_album_after_three.png")));

  // The analytics and attribution lines, in the order the dolls were played.
  const auto analytics = EventNames(dir / "Data" / "analytics.jsonl");
  EXPECT_TRUE(InOrder(
      analytics, {"start_level_1", "start_doll_0", "finish_head", "finish_body", "finish_limb", "finish_acc",
                  "win_level_1", "finish_doll_0", "start_level_2", "start_doll_1", "win_level_2", "finish_doll_1",
                  "start_level_3", "start_doll_2", "win_level_3", "finish_doll_2", "start_level_4", "start_doll_3"}));
  EXPECT_EQ(
      Only(analytics, {"start_level_", "win_level_", "finish_doll_"}),
      (std::vector<std::string>{"start_level_1", "win_level_1", "finish_doll_0", "start_level_2", "win_level_2",
                                "finish_doll_1", "start_level_3", "win_level_3", "finish_doll_2", "start_level_4"}))
      << "each once";
  EXPECT_EQ(Only(EventNames(dir / "Data" / "attribution.jsonl"), {"completed_level_"}),
            (std::vector<std::string>{"completed_level_1", "completed_level_2", "completed_level_3"}));

  // A restart opens home, not the dress-up screen.
  ASSERT_TRUE(game.Restart());
  game.AdvanceFrames(1);
  if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
  game.AdvanceSeconds(2);
  ASSERT_NE(UIManager::Instance()->Home(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->Home()->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(GameController::Instance()->IsIngame);
  game.Stop();
  fs::remove_all(dir);
}
