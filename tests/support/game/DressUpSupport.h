#pragma once
// The first doll's dress-up screen in the running game, its face wash already done: taps on free
// tiles, the step buttons and the stage banners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/StepCompleted.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"
#include "support/game/AdsOffGame.h"
#include "support/game/GameHarness.h"

namespace dressup {

using P = Configs::PROGRESS_TYPE;
namespace fs = std::filesystem;

inline const std::string kScreen = "GameManager/Canvas/GamePlay/GamePlay/";

class DressUpScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_dressup");
    game = MakeAdsOffGame(dir);
    ASSERT_TRUE(game->Start());
    OpenDressUp();
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  // Past the loading screen into the first doll's dress-up: the face wash played as a player
  // does on a first start, the home screen's play after a relaunch.
  void OpenDressUp() {
    game->AdvanceFrames(1);
    if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
    gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    const std::string home = "GameManager/Canvas/SceneParent/Home";
    PrinceDrama* drama = gc->_princeDrama.Get();
    auto washing = [&] { return drama && drama->GetNode()->ActiveInHierarchy() && drama->IsTutShown(); };
    for (int i = 0; i < 20 * 60 && !washing() && !game->Find(home) && !gc->IsItemsFrameShown(); ++i)
      game->AdvanceFrames(1);
    if (washing()) {
      const engine::Vec3 face = engine::Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position());
      game->Drag(game->ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
    } else if (engine::Node* h = game->Find(home)) {
      game->AdvanceSeconds(1);
      h->GetComponent<Home>()->OnClickPlay();
    }
    for (int i = 0; i < 10 * 60 && !gc->IsItemsFrameShown(); ++i) game->AdvanceFrames(1);
    game->AdvanceSeconds(1.5);
    ASSERT_TRUE(gc->IsItemsFrameShown());
  }
  std::string Worn() const { return DataController::GetCurrentSkinName(UserData::CurrentProgress()); }
  // Taps the n-th free tile the doll does not wear; its name, or "" when there is none.
  std::string TapFree(int n = 0) {
    const std::string worn = Worn();
    for (size_t i = 0; i < gc->CurrentItems().size() && i < 10; ++i) {
      Item* t = gc->CurrentItems()[i].Get();
      if (t->GetItemName() == worn || t->IsReward() || t->IsDailyReward() || n-- > 0) continue;
      game->TapAt(game->ScreenPointOf(*t->GetNode()));
      game->AdvanceFrames(2);
      return t->GetItemName();
    }
    return "";
  }
  void Next() {
    game->AdvanceSeconds(1);  // the next button comes in
    ASSERT_TRUE(game->Tap(kScreen + "StepButtons/NextBtn"));
    game->AdvanceSeconds(1.5);
  }
  void Shot(const std::string& name) { EXPECT_TRUE(game->Screenshot(game->ArtifactPath(name + ".png"))); }
  // Picks and moves on (through the stage banners) until `step` is current.
  void ReachStep(P step) {
    for (int guard = 0; guard < 20 && UserData::CurrentProgress() < step; ++guard) {
      ASSERT_FALSE(TapFree().empty()) << int(UserData::CurrentProgress());
      Next();
      if (gc->_stepCompleted->IsUp()) {
        ASSERT_TRUE(game->Tap(kScreen + "StepCompleted/Continue"));
        game->AdvanceSeconds(1.5);
      }
    }
    ASSERT_EQ(UserData::CurrentProgress(), step);
  }
  std::string Slot(Configs::ITEM_TYPE t) const { return gc->_doll->SlotSkin(t); }
  fs::path HistoryFile() const { return GameController::HistoryPath(dir, UserData::CurrentDollIndex()); }

  fs::path dir;
  std::unique_ptr<GameHarness> game;
  GameController* gc = nullptr;
};

}  // namespace dressup
