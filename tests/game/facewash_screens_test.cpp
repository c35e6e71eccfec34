// Pictures of the face-wash scene as a player sees it, written to the build folder: the dirty
// close-up with the smell, the prince turning away with his line, the table with the pad and the
// hand, the pad on the face, the clean face with its sparkle.
#include <gtest/gtest.h>

#include "support/game/FacewashSupport.h"
#include "support/game/GameHarness.h"

using facewash_test::Stage;

TEST(FaceWashScreens, WritesTheScenePictures) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  Stage stage(game);
  ASSERT_NE(stage.drama, nullptr);
  stage.drama->SetUpDrama(stage.doll);
  auto shot = [&](const char* name) { EXPECT_TRUE(game.Screenshot(game.ArtifactPath(name))); };

  game.AdvanceSeconds(0.9);
  shot("facewash_1_closeup.png");
  game.AdvanceSeconds(3.3 - 0.9);
  shot("facewash_2_prince.png");
  game.AdvanceSeconds(7.9 - 3.3);
  shot("facewash_3_table.png");
  stage.HoldPadAt(stage.NearFace(0));
  game.AdvanceSeconds(0.2);
  shot("facewash_4_pad_on_face.png");
  game.AdvanceSeconds(0.4);
  stage.Lift(stage.NearFace(0));
  game.AdvanceSeconds(0.5);
  shot("facewash_5_clean.png");
}
