// A first start as a player meets it: the loading screen, the face-wash scene on the first doll,
// a drag of the cotton pad onto the face, then the first dressing step; the preferences then
// say that the first level was played and that later starts open home.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "game/core/UserData.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/game/GameHarness.h"

using namespace engine;

TEST(FaceWashScenario, AFirstStartWashesTheFaceThenDresses) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(1);
  if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();

  GameController* gameplay = GameController::Instance();
  PrinceDrama* drama = nullptr;
  for (int i = 0; i < 5 * 60 && !(drama && drama->SetUpCount() > 0); ++i) {
    game.AdvanceFrames(1);
    drama = gameplay->_princeDrama.Get();
  }
  ASSERT_TRUE(drama && drama->SetUpCount() == 1) << "the first doll starts with the face wash";
  EXPECT_TRUE(drama->node().ActiveInHierarchy());
  EXPECT_FALSE(gameplay->IsIngame);
  EXPECT_FALSE(UIManager::Instance()->Home());
  EXPECT_TRUE(UserData::IsWearDirtyDress());
  game.AdvanceSeconds(3);
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("facewash_scenario_prince.png")));
  game.AdvanceSeconds(1.9);  // the second line, whole before the prince walks off
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("facewash_scenario_second_line.png")));

  game.AdvanceSeconds(2.7);
  ASSERT_TRUE(drama->IsTutShown());
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("facewash_scenario_table.png")));
  Vec3 face = drama->_washPoint->Position();
  Vec3 faceScreen = Camera::Main()->WorldToScreenPoint(face);
  game.Drag(game.ScreenPointOf(drama->_cottonPad->node()), {faceScreen.x, faceScreen.y});
  game.AdvanceSeconds(0.6);
  EXPECT_TRUE(drama->IsWashDone);
  game.AdvanceSeconds(2);  // the table leaves, the doll settles into the gameplay's framing

  EXPECT_FALSE(drama->node().ActiveInHierarchy());
  EXPECT_TRUE(gameplay->IsIngame);
  EXPECT_EQ(gameplay->_doll->GetNode()->Parent(), gameplay->_dollHolder.Get());
  EXPECT_EQ(gameplay->_doll->DirtySkin(), "dirty/dirty_none");
  EXPECT_EQ(UserData::CurrentProgress(), Configs::PROGRESS_TYPE::EYES);
  EXPECT_TRUE(gameplay->IsItemsFrameShown());
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("facewash_scenario_first_step.png")));

  // Stored, not only held: a relaunch opens home.
  ASSERT_TRUE(game.Restart());
  EXPECT_FALSE(UserData::IsSkipHome());
  EXPECT_TRUE(UserData::IsPlayFirstLevel());
}
