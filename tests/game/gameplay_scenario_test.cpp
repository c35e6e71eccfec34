// The first run as a player sees it: no launch ad, the loading screen opens the dress-up screen,
// an item in every step, every stage banner, a background, the camera; then the stored state.
// Writes screenshots of each step with its panel open, a banner, the background step and the
// settings panel to the build folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/BGItem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/Capture.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "services/Services.h"
#include "support/TempDir.h"
#include "support/game/AdsOffGame.h"
#include "support/game/GameHarness.h"

using namespace engine;
using P = Configs::PROGRESS_TYPE;
namespace fs = std::filesystem;

namespace {

const std::string kScreen = "GameManager/Canvas/GamePlay/GamePlay/";

class GameplayScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_gameplay");
    game = MakeAdsOffGame(dir);
    ASSERT_TRUE(game->Start());
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  std::vector<std::string> Events(const char* file) {
    services::Services::Flush();
    std::vector<std::string> out;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line).at("name"));
    return out;
  }
  void Shot(const std::string& name) { EXPECT_TRUE(game->Screenshot(game->ArtifactPath("gameplay_" + name + ".png"))); }
  // Taps the first free tile the doll does not wear.
  bool TapSomething(GameController& gc) {
    const std::string worn = DataController::GetCurrentSkinName(UserData::CurrentProgress());
    for (size_t i = 0; i < gc.CurrentItems().size(); ++i) {
      Item* t = gc.CurrentItems()[i].Get();
      if (t->GetItemName() == worn || t->IsReward() || t->IsDailyReward()) continue;
      if (i >= 10) return false;  // the first two rows are on screen
      // Tiles share a name, so tap the tile's own place rather than a path.
      game->TapAt(game->ScreenPointOf(*t->GetNode()));
      return DataController::GetCurrentSkinName(UserData::CurrentProgress()) == t->GetItemName();
    }
    return false;
  }
  fs::path dir;
  std::unique_ptr<GameHarness> game;
};

TEST_F(GameplayScenario, FirstRunDressesTheFirstDollThroughEveryStageToTheCamera) {
  game->AdvanceFrames(1);
  // The app-open flow reports no launch ad, which ends the loading screen.
  if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
  GameController* gc = GameController::Instance();
  ASSERT_NE(gc, nullptr);
  PrinceDrama* drama = nullptr;
  for (int i = 0; i < 5 * 60 && !(drama && drama->SetUpCount() > 0); ++i) {
    game->AdvanceFrames(1);
    drama = gc->_princeDrama.Get();
  }
  ASSERT_TRUE(drama && drama->SetUpCount() == 1) << "the loading screen opened the gameplay with the face wash";
  // The face wash as a player does it: wait for the hand, drag the pad onto the face.
  for (int i = 0; i < 15 * 60 && !drama->IsTutShown(); ++i) game->AdvanceFrames(1);
  ASSERT_TRUE(drama->IsTutShown());
  const Vec3 face = Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position());
  game->Drag(game->ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
  for (int i = 0; i < 10 * 60 && !gc->IsIngame; ++i) game->AdvanceFrames(1);
  game->AdvanceSeconds(1.5);
  ASSERT_EQ(game->Find(kScreen.substr(0, kScreen.size() - 1)), gc->GetNode()) << "the screen is the controller's";
  EXPECT_EQ(game->Find("GameManager/Canvas/SceneParent/Home"), nullptr) << "the first run skips home";
  EXPECT_TRUE(gc->IsIngame);
  EXPECT_FALSE(UserData::IsSkipHome());
  ASSERT_EQ(UserData::CurrentProgress(), P::EYES);

  // The settings panel: open, a switch press keeps it, a press elsewhere closes it.
  ASSERT_TRUE(game->Tap(kScreen + "SettingButton"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(gc->SettingState());
  Shot("settings");
  const bool sound = UserData::IsSound();
  ASSERT_TRUE(game->Tap(kScreen + "SettingHolder/LayoutSetting/Sound"));
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(gc->SettingState()) << "a press on its switches keeps it open";
  EXPECT_NE(UserData::IsSound(), sound);
  ASSERT_TRUE(game->Tap(kScreen + "SettingHolder/LayoutSetting/Sound"));
  EXPECT_EQ(UserData::IsSound(), sound);
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(game->Tap(kScreen + "SettingButton"));  // closing...
  game->AdvanceFrames(3);
  game->TapAt(game->CanvasToScreen({0, 200}));  // ...a press while it moves does nothing
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(gc->SettingState());
  EXPECT_FALSE(game->Find(kScreen + "SettingHolder/LayoutSetting")->ActiveSelf());
  ASSERT_TRUE(game->Tap(kScreen + "SettingButton"));
  game->AdvanceSeconds(0.5);
  game->TapAt(game->CanvasToScreen({0, 200}));  // on the doll, outside the panel
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(gc->SettingState()) << "an outside press closes it";

  const char* const names[] = {"eyes",  "mouth", "hair", "dress_top",      "bottom",    "coat",
                               "socks", "shoes", "hand", "head_accessory", "accessory", "earring"};
  int banners = 0;
  std::vector<P> visited;
  for (int guard = 0; guard < 20 && UserData::CurrentProgress() <= P::EARRING; ++guard) {
    const P step = UserData::CurrentProgress();
    visited.push_back(step);
    ASSERT_TRUE(TapSomething(*gc)) << int(step);
    game->AdvanceSeconds(1);
    Shot(std::string("step_") + names[static_cast<int>(step)]);
    ASSERT_TRUE(game->Tap(kScreen + "StepButtons/NextBtn")) << int(step);
    game->AdvanceSeconds(1.2);
    if (gc->_stepCompleted->IsUp()) {
      if (banners++ == 0) Shot("banner");
      Shot(std::string("banner_after_") + names[static_cast<int>(step)]);
      ASSERT_TRUE(game->Tap(kScreen + "StepCompleted/Continue"));
      game->AdvanceSeconds(1);
    }
  }
  EXPECT_EQ(banners, 4);
  EXPECT_GE(visited.size(), 10u);
  ASSERT_EQ(UserData::CurrentProgress(), P::BACK_GROUND);

  auto tiles = gc->_bgContent->GetComponentsInChildren<BGItem>();
  ASSERT_GE(tiles.size(), 6u);
  game->TapAt(game->ScreenPointOf(*tiles[3]->GetNode()));
  game->AdvanceSeconds(1);
  EXPECT_EQ(gc->CurrentBGIndex(), 3);
  Shot("background");
  game->TapAt(game->ScreenPointOf(*tiles[0]->GetNode()));
  game->AdvanceSeconds(1);
  Shot("background_stage");
  ASSERT_TRUE(game->Tap(kScreen + "StepButtons/NextBtn"));
  game->AdvanceSeconds(1.5);
  EXPECT_EQ(UserData::CurrentProgress(), P::CAMERA);
  EXPECT_TRUE(gc->_capture->IsShown());
  Shot("camera");

  // Stored state: the step, the outfit, the first-doll counters.
  EXPECT_EQ(PlayerPrefs::GetInt(Configs::CURRENT_PROGRESS), static_cast<int>(P::CAMERA));
  EXPECT_EQ(UserData::FinishStepDoll00(), 4);
  EXPECT_EQ(UserData::DollStartCount(), 0);
  EXPECT_TRUE(UserData::IsPlayFirstLevel());
  const std::string outfit = UserData::CurrentDollSkinData();
  EXPECT_EQ(outfit.size(), 28u);
  EXPECT_NE(outfit, DataController::Instance()->GetDefaultSkin(0));
  EXPECT_TRUE(fs::exists(dir / "Data/DollData.json"));
  EXPECT_TRUE(fs::exists(dir / "Data/ReWardData.json"));
  // The photo saves the doll; until then the player's file still holds the designer outfit.
  EXPECT_NE(DataController::Instance()->FakeData(0).CurrentItemOnBody, outfit);

  auto events = Events("analytics.jsonl");
  auto pos = [&](const std::string& n) { return std::find(events.begin(), events.end(), n) - events.begin(); };
  for (const char* e : {"start_level_1", "start_doll_0", "finish_head", "finish_body", "finish_limb", "finish_acc"}) {
    EXPECT_EQ(std::count(events.begin(), events.end(), e), 1) << e;
  }
  EXPECT_LT(pos("start_level_1"), pos("finish_head"));
  EXPECT_LT(pos("finish_head"), pos("finish_body"));
  EXPECT_LT(pos("finish_limb"), pos("finish_acc"));
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("Favorite_", 0) == 0; }), 2)
      << "hair and dress-or-top";
}

}  // namespace
