// Step progression: the moves between steps and stages with and without a dress, the icon row and
// the doll framing per step.
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/gameplay/ProgressItem.h"
#include "support/game/GameplaySupport.h"

using namespace gameplay_test;
using namespace engine;

namespace {

// Checks Progress against the step held in UserData, which is the state these tests share with it.
// A test writes the current step, then either asks for the next step, the stage index or the
// maximum, or calls SetUpProgress and lets game time run before reading the icon row and the doll
// holder. The order matters: SetUpProgress works from the stored step, so the step has to be
// written first. SetUp builds the game before each test, so progress() is ready from the first
// line.
class ProgressTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Build();
  }
  Progress* progress() { return game->_progress.Get(); }
};

// wasNext is true in the rows where a forward move leaves a stage, such as HAIR to DRESS_TOP, and
// false inside a stage, on backward moves and from BACK_GROUND to CAMERA. With a dress, DRESS_TOP
// plus 1 gives SOCKS and SOCKS minus 1 gives DRESS_TOP. EYES is the lower bound: minus 1 stays
// there.
TEST_F(ProgressTest, MovesFollowTheStagesAndSkipBottomAndCoatUnderADress) {
  struct Case {
    P from;
    int add;
    bool dress;
    P to;
    bool wasNext;
  } cases[] = {
      {P::EARRING, 1, false, P::BACK_GROUND, true},
      {P::BACK_GROUND, 1, false, P::CAMERA, false},
      {P::BACK_GROUND, -1, false, P::EARRING, false},
      {P::EYES, -1, false, P::EYES, false},
      {P::MOUTH, -1, false, P::EYES, false},
      {P::HAIR, 1, false, P::DRESS_TOP, true},
      {P::HAIR, -1, false, P::MOUTH, false},
      {P::DRESS_TOP, 1, true, P::SOCKS, true},
      {P::DRESS_TOP, 1, false, P::BOTTOM, false},
      {P::BOTTOM, 1, false, P::COAT, false},
      {P::SOCKS, -1, true, P::DRESS_TOP, false},
      {P::SOCKS, -1, false, P::COAT, false},
      {P::COAT, 1, false, P::SOCKS, true},
      {P::HAND, 1, true, P::HEAD_ACCESSORY, true},
  };
  for (const Case& c : cases) {
    UserData::SetCurrentProgress(c.from);
    progress()->IsWasNextStep = !c.wasNext;  // must be set by the call, either way
    EXPECT_EQ(progress()->GetProgress(c.add, c.dress), c.to) << int(c.from) << " add " << c.add << " dress " << c.dress;
    EXPECT_EQ(progress()->IsWasNextStep, c.wasNext) << int(c.from) << " add " << c.add << " dress " << c.dress;
    EXPECT_EQ(UserData::CurrentProgress(), c.from) << "the caller writes the step";
  }
}

// GetProgress has a side effect on this move: both flags start true, so only the call itself can
// have cleared them.
TEST_F(ProgressTest, LeavingTheBackgroundEndsTheInGameBanner) {
  game->IsIngame = true;
  game->isFirstShowCollap = true;
  UserData::SetCurrentProgress(P::BACK_GROUND);
  EXPECT_EQ(progress()->GetProgress(1, false), P::CAMERA);
  EXPECT_FALSE(game->IsIngame);
  EXPECT_FALSE(game->isFirstShowCollap);
}

// BACK_GROUND and CAMERA lie outside the four stages and report index 0, the same as the first
// stage, so a 0 from Step does not prove that the face stage is current.
TEST_F(ProgressTest, StageIndexAndMaxProgress) {
  struct Case {
    P step;
    int stage;
  } cases[] = {{P::EYES, 0},    {P::HAIR, 0},        {P::BOTTOM, 1}, {P::HAND, 2},
               {P::EARRING, 3}, {P::BACK_GROUND, 0}, {P::CAMERA, 0}};
  for (const Case& c : cases) {
    UserData::SetCurrentProgress(c.step);
    EXPECT_EQ(progress()->Step(), c.stage) << int(c.step);
  }
  UserData::SetCurrentProgress(P::CAMERA);
  EXPECT_EQ(progress()->GetMaxProgress(), P::CAMERA);
}

TEST_F(ProgressTest, IconRowIsMadeOnceReusedPerStageAndHighlightsTheCurrentStep) {
  StartAt(P::EYES);
  ASSERT_EQ(progress()->_listProgressItem.size(), 3u);
  // The raw pointers are kept to compare identity after the second SetUpProgress; equal types
  // alone would not show that the icons were reused.
  std::vector<ProgressItem*> first;
  for (auto& i : progress()->_listProgressItem) first.push_back(i.Get());
  EXPECT_EQ(progress()->_layoutGroup->spacing, Progress::kSpacingThreeSteps);

  UserData::SetCurrentProgress(P::BOTTOM);
  progress()->SetUpProgress();
  StepSeconds(0.5);
  const P expected[] = {P::DRESS_TOP, P::BOTTOM, P::COAT};
  for (size_t i = 0; i < 3; ++i) {
    ProgressItem* icon = progress()->_listProgressItem[i].Get();
    EXPECT_EQ(icon, first[i]) << "icons are reused";
    EXPECT_EQ(icon->GetProgressType(), expected[i]);
    // BOTTOM is the middle step of its stage, so index 1 is the enlarged, tilted icon and its two
    // neighbours stay at 1.2 and upright.
    const float scale = i == 1 ? 1.7f : 1.2f;
    EXPECT_NEAR(icon->node().LocalScale().x, scale, 1e-3) << i;
    EXPECT_NEAR(icon->_frame->LocalRotation(), i == 1 ? -45 : 0, 1e-3) << i;
    EXPECT_LE(icon->_icon->node().Size().x, 35.0f);
  }
}

TEST_F(ProgressTest, TwoStepStagesSpreadTheirIcons) {
  // Stages of two steps (the rules only ask that all stages have the same size).
  std::vector<StepSO> stages(2);
  // s * 2 + k numbers the steps 0 to 3, two per stage: s = 1, k = 0 gives 2.
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 2; ++k) {
      ProgressSO p;
      p._progressType = static_cast<P>(s * 2 + k);
      stages[s]._listProgress.push_back(p);
    }
  }
  progress()->_listStep = stages;
  UserData::SetCurrentProgress(P::MOUTH);
  progress()->SetUpProgress();
  EXPECT_EQ(progress()->_layoutGroup->spacing, Progress::kSpacingTwoSteps);
}

TEST_F(ProgressTest, TheBackgroundStepHidesTheRowAndLeavesTheDollWhereItIs) {
  StartAt(P::EYES);
  // The doll has to be at rest before its position is taken, or movement left over from EYES would
  // look like a change made by the background step.
  StepSeconds(1);
  Node* holder = game->_dollHolder.Get();
  const Vec3 before = holder->LocalPosition();
  UserData::SetCurrentProgress(P::BACK_GROUND);
  progress()->SetUpProgress();
  StepSeconds(1);
  EXPECT_FALSE(progress()->Row()->ActiveSelf());
  EXPECT_NEAR(holder->LocalPosition().y, before.y, 1e-3);
}

TEST_F(ProgressTest, EachStepFramesTheDollFromItsDesignerFile) {
  StartAt(P::EYES);
  for (const StepSO& stage : progress()->_listStep) {
    for (const ProgressSO& p : stage._listProgress) {
      UserData::SetCurrentProgress(p._progressType);
      progress()->SetUpProgress();
      StepSeconds(0.9);
      const Vec3 pos = game->_dollHolder->LocalPosition();
      EXPECT_NEAR(pos.x, p._pos.x, 0.5) << int(p._progressType);
      // MoveY shifts only the height; x and scale are compared with the step's own values.
      EXPECT_NEAR(pos.y, p._pos.y + aoa->MoveY, 0.5) << int(p._progressType);
      EXPECT_NEAR(game->_dollHolder->LocalScale().x, p._scale.x, 1e-3) << int(p._progressType);
      EXPECT_EQ(p._progressSprite.size(), 2u);
    }
  }
}

}  // namespace
