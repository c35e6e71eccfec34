// A first start as a player meets it: the loading screen, the face-wash scene on the first doll,
// a drag of the cotton pad onto the face, then the first dressing step; the preferences then
// say that the first level was played and that later starts open home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "game/core/UserData.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "services/Services.h"
#include "support/TempDir.h"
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

namespace {

// A first start on `dir` up to the face-wash scene's first frame; the drama, or null.
PrinceDrama* OpenFirstDoll(GameHarness& game) {
  game.AdvanceFrames(1);
  if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
  GameController* gameplay = GameController::Instance();
  for (int i = 0; i < 5 * 60; ++i) {
    game.AdvanceFrames(1);
    PrinceDrama* drama = gameplay->_princeDrama.Get();
    if (drama && drama->SetUpCount() > 0) return drama;
  }
  return nullptr;
}

void DragPadOntoFace(GameHarness& game, PrinceDrama& drama, bool lift) {
  const Vec3 face = Camera::Main()->WorldToScreenPoint(drama._washPoint->Position());
  const Vec2 from = game.ScreenPointOf(drama._cottonPad->node()), to{face.x, face.y};
  game.Press(from);
  game.AdvanceFrames(1);
  for (int i = 1; i <= 8; ++i) {
    game.MoveTo(Vec2::Lerp(from, to, i / 8.0f));
    game.AdvanceFrames(1);
  }
  if (lift) {
    game.Release(to);
    game.AdvanceFrames(1);
  }
}

int CountLines(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find("\"" + name + "\"") != std::string::npos;
  return n;
}

}  // namespace

// Killed, closed or out of power during the first face wash: the next start plays the scene again,
// ends with the flags of a finished wash and logs the start events once; the start after that is home.
TEST(FaceWashScenario, AFirstStartStoppedInTheSceneWashesAgainNextTime) {
  enum class At { FirstFrame, PrinceSpeaks, HandShown, PadOnFace, DollMovingBack };
  const std::pair<At, const char*> moments[] = {{At::FirstFrame, "first frame"},
                                                {At::PrinceSpeaks, "prince speaks"},
                                                {At::HandShown, "hand shown"},
                                                {At::PadOnFace, "pad on the face, finger down"},
                                                {At::DollMovingBack, "washed, doll moving back"}};
  for (const auto& [at, name] : moments) {
    SCOPED_TRACE(name);
    const std::filesystem::path dir = UniqueTempDir("pomelle_facewash_stop");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "services.json") << R"({"analytics": {"checkLatency": 0.05}, "ads": {"enabled": false}})";
    {
      HarnessOptions options;
      options.dataDir = dir;
      GameHarness game(options);
      ASSERT_TRUE(game.Start());
      PrinceDrama* drama = OpenFirstDoll(game);
      ASSERT_NE(drama, nullptr);
      switch (at) {
        case At::FirstFrame:
          break;
        case At::PrinceSpeaks:
          game.AdvanceSeconds(3);
          break;
        case At::HandShown:
          game.AdvanceSeconds(7.6);
          break;
        case At::PadOnFace:
          game.AdvanceSeconds(7.6);
          DragPadOntoFace(game, *drama, false);
          game.AdvanceSeconds(0.2);
          break;
        case At::DollMovingBack:
          game.AdvanceSeconds(7.6);
          DragPadOntoFace(game, *drama, true);
          game.AdvanceSeconds(0.5 + 0.7 + 0.3);
          ASSERT_TRUE(drama->IsWashDone);
          break;
      }
      ASSERT_FALSE(GameController::Instance()->IsIngame) << "stopped before the wash handed the doll back";
      services::Services::Flush();
      // The harness stops as a kill would leave things: preferences as of the last frame.
    }
    HarnessOptions options;
    options.dataDir = dir;
    GameHarness game(options);
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(UserData::IsSkipHome()) << "the wash never ended";
    PrinceDrama* drama = OpenFirstDoll(game);
    ASSERT_NE(drama, nullptr) << "the face wash plays again";
    EXPECT_FALSE(UIManager::Instance()->Home());
    EXPECT_TRUE(UserData::IsWearDirtyDress());
    game.AdvanceSeconds(7.6);
    ASSERT_TRUE(drama->IsTutShown());
    DragPadOntoFace(game, *drama, true);
    game.AdvanceSeconds(3);
    GameController* gameplay = GameController::Instance();
    EXPECT_TRUE(gameplay->IsIngame);
    EXPECT_EQ(UserData::CurrentProgress(), Configs::PROGRESS_TYPE::EYES);
    EXPECT_TRUE(gameplay->IsItemsFrameShown());
    EXPECT_FALSE(UserData::IsSkipHome());
    EXPECT_TRUE(UserData::IsPlayFirstLevel());
    EXPECT_TRUE(UserData::IsWearDirtyDress());
    EXPECT_EQ(UserData::DollStartCount(), 0);
    services::Services::Flush();
    for (const char* event : {"start_level_1", "start_doll_0"})
      EXPECT_EQ(CountLines(dir / "Data" / "analytics.jsonl", event), 1) << event;
    ASSERT_TRUE(game.Restart());
    game.AdvanceFrames(1);
    if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
    game.AdvanceSeconds(2);
    EXPECT_NE(UIManager::Instance()->Home(), nullptr) << "the start after a finished wash opens home";
    EXPECT_EQ(GameController::Instance()->_princeDrama->SetUpCount(), 0);
    game.Stop();
    std::filesystem::remove_all(dir);
  }
}
