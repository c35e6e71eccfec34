// The autoplay driver inside the in-process game: a doll it cannot finish ends the run with the
// stuck exit code and the screen it was on.
#include "apps/pomelle/Autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Node.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/GameController.h"
#include "support/game/GameHarness.h"

using pomelle_app::Autoplay;

TEST(Autoplay, ADollItCannotFinishEndsTheRunNamingTheScreen) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  std::ostringstream out, err;
  Autoplay autoplay(1, out, err);
  game.app().onFrame = [&](engine::Application& app, double seconds) { autoplay.Step(app, seconds); };
  // Until the face wash is on screen; then the pad is out of reach.
  GameController* gameplay = GameController::Instance();
  for (int i = 0; i < 20 * 60 && !(gameplay->_princeDrama && gameplay->_princeDrama->IsTutShown()); ++i)
    game.AdvanceFrames(1);
  ASSERT_TRUE(gameplay->_princeDrama->IsTutShown());
  gameplay->_princeDrama->_cottonPad->node().SetActive(false);
  const int limit = static_cast<int>((Autoplay::kDollTimeLimit + 30) * 60);
  for (int i = 0; i < limit && !game.app().QuitRequested(); ++i) game.AdvanceFrames(1);
  EXPECT_TRUE(game.app().QuitRequested());
  EXPECT_EQ(game.app().ExitCode(), Autoplay::kStuckExit);
  EXPECT_NE(err.str().find("stuck on: face wash"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "") << "no doll finished";
  EXPECT_EQ(autoplay.Finished(), 0);
}
