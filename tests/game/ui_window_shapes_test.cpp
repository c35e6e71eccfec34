// Window shapes: a tall start fills the window, and every later shape lays the canvas out again
// (as a phone's split screen does) with the offsets that were applied once worked out anew.
// Writes a screenshot of each shape to the build folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

const std::string kScreen = "GameManager/Canvas/GamePlay/GamePlay/";

Canvas* MainCanvas(GameHarness& game) {
  Node* n = game.Find("GameManager/Canvas");
  return n ? n->GetComponent<Canvas>() : nullptr;
}

TEST(WindowShapes, ATallStartFillsTheWindow) {
  HarnessOptions options;
  options.width = 360;
  options.height = 780;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  Canvas* canvas = MainCanvas(game);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->CanvasSize(), Vec2(720, 1560)) << "the reference width, the height the shape gives";
  EXPECT_FALSE(canvas->Letterboxed());
  EXPECT_EQ(game.Find(kScreen + "Stage")->AnchoredPosition().y, 140) << "the stage stands on the floor";
}

TEST(WindowShapes, EachResizeLaysTheCanvasOutForTheNewShape) {
  GameHarness game;  // 450 x 800, a 9:16 phone
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  Canvas* canvas = MainCanvas(game);
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->CanvasSize(), Vec2(720, 1280));
  Node* stage = game.Find(kScreen + "Stage");
  Node* prev = game.Find(kScreen + "StepButtons/PrevBtn");
  ASSERT_TRUE(stage && prev);
  const float lifted = prev->AnchoredPosition().y;  // the template's place plus the banner lift
  auto* next = game.Find(kScreen + "StepButtons/NextBtn")->GetComponent<NextPrevStepBtn>();
  next->ShowButton(false);  // hidden just past the right edge
  game.AdvanceSeconds(0.6);

  const struct {
    int w, h;
    Vec2 canvas;  // canvas units
    float stageY;
  } shapes[] = {
      {360, 780, {720, 1560}, 140},                // a tall phone: the width is kept, the height grows
      {600, 800, {960, 1280}, 0},                  // a squarer split screen: the height is kept
      {800, 450, {1280 * 800 / 450.0f, 1280}, 0},  // landscape
      {450, 800, {720, 1280}, 0},                  // and back
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    game.Resize(s.w, s.h);
    game.AdvanceFrames(3);
    EXPECT_NEAR(canvas->CanvasSize().x, s.canvas.x, 0.01f);
    EXPECT_NEAR(canvas->CanvasSize().y, s.canvas.y, 0.01f);
    EXPECT_FALSE(canvas->Letterboxed()) << "no bands";
    EXPECT_NEAR(canvas->ScaleFactor(), s.w / s.canvas.x, 1e-4f);
    EXPECT_EQ(stage->AnchoredPosition().y, s.stageY) << "worked out for the shape";
    EXPECT_EQ(prev->AnchoredPosition().y, lifted) << "the banner lift is not added again";
    EXPECT_NEAR(next->GetNode()->LocalPosition().x, s.canvas.x / 2 + next->GetNode()->Size().x / 2, 0.01f)
        << "hidden just past the new edge";
    EXPECT_TRUE(
        game.Screenshot(game.ArtifactPath("window_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png")));
  }
}

}  // namespace
