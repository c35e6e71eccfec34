// The face-wash scene frame by frame: the set-up, the script's time line, the tutorial hand, the
// pad's wash rules and the hand-back of the doll to the gameplay's holder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/UserData.h"
#include "support/game/FacewashSupport.h"
#include "support/game/GameHarness.h"

using namespace engine;
using facewash_test::Stage;

namespace {

constexpr float kFrame = 1.0f / 60;

bool Near(Vec3 a, Vec3 b, float eps = 0.5f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

class FaceWashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start());
    game.AdvanceFrames(2);
    stage = std::make_unique<Stage>(game);
    ASSERT_NE(stage->drama, nullptr);
  }
  void TearDown() override { stage.reset(); }
  GameHarness game;
  std::unique_ptr<Stage> stage;
};

TEST_F(FaceWashTest, SetUpShowsTheDirtyDollInCloseUp) {
  UserData::SetIsWearDirtyDress(false);
  stage->drama->SetUpDrama(stage->doll);
  PrinceDrama& d = *stage->drama;

  EXPECT_EQ(stage->doll->GetNode()->Parent(), d._dollHolder.Get());
  EXPECT_TRUE(Near(stage->doll->GetNode()->LocalPosition(), {0, Stage::kDollY, 0}));  // local placement kept
  EXPECT_FALSE(stage->holderRoot->ActiveSelf());
  EXPECT_EQ(stage->doll->DirtySkin(), "dirty/dirty_uglyface");
  EXPECT_EQ(stage->doll->SlotSkin(Configs::ITEM_TYPE::DRESS), "dress/dressdirty");
  EXPECT_TRUE(UserData::IsWearDirtyDress());
  EXPECT_FALSE(d.IsWashDone);

  EXPECT_TRUE(Near(d._dollHolder->LocalPosition(), PrinceDrama::kZoomInPos));
  EXPECT_FLOAT_EQ(d._dollHolder->LocalScale().x, 3);
  // Just off the right edge and just off the left edge of a 720-wide canvas.
  EXPECT_TRUE(Near(d._princeHolder->LocalPosition(), {(720 + 290) * 0.5f + 60, 0, 0}));
  EXPECT_TRUE(Near(d.TableDefaultPos(), {-(440 + 720) * 0.5f, 140, 0}));
  EXPECT_EQ(d._table->AnchoredPosition().x, d.TableDefaultPos().x);
  EXPECT_FALSE(stage->Bubble()->GetNode()->ActiveSelf());
  EXPECT_FALSE(d.IsTutShown());
  EXPECT_TRUE(d._smellEffect->ActiveSelf());  // the script's first step runs at once

  // The wash point sits on the doll's face, within a few canvas units.
  Vec2 face = stage->doll->GetNode()->TransformPoint(PrinceDrama::kFacePoint);
  Vec3 wash = d._washPoint->Position();
  EXPECT_LT(Vec2::Distance(face, {wash.x, wash.y}), 0.02f);
}

TEST_F(FaceWashTest, TheScriptKeepsItsTimeLine) {
  stage->drama->SetUpDrama(stage->doll);
  PrinceDrama& d = *stage->drama;
  const Vec3 princeOut = d.PrinceOutSidePos();
  const auto clip = [&]() -> std::string {
    auto* source = stage->Bubble()->Source();
    return source && source->clip() && source->IsPlaying() ? source->clip()->Name() : "";
  };
  struct Event {
    const char* what;
    double at;  // seconds from the set-up
    std::function<bool()> happened;
    int frame = -1;
  };
  std::vector<Event> events = {
      {"prince starts walking in", 1.0, [&] { return !Near(d._princeHolder->LocalPosition(), princeOut); }},
      {"doll starts zooming out", 1.0, [&] { return d._dollHolder->LocalScale().x < 2.999f; }},
      {"line 0 with its clip", 1.7,
       [&] { return stage->Bubble()->GetNode()->ActiveInHierarchy() && clip() == "Sounds/Voice/prince_line0"; }},
      {"prince rejects, doll sad", 1.7, [&] { return stage->PrinceAnim() == "reject" && stage->DollAnim() == "sad"; }},
      {"line 1 with its clip", 4.0, [&] { return clip() == "Sounds/Voice/prince_line1"; }},
      {"prince starts walking out", 5.0,
       [&] { return d._princeHolder->LocalPosition().x > PrinceDrama::kPrinceStandPos.x + 0.01f; }},
      {"bubble and smell gone", 5.8,
       [&] { return !stage->Bubble()->GetNode()->ActiveSelf() && !d._smellEffect->ActiveSelf(); }},
      {"everyone idle", 5.8, [&] { return stage->PrinceAnim() == "idle" && stage->DollAnim() == "Idle"; }},
      {"zoom in and table start", 6.4, [&] { return d._dollHolder->LocalScale().x > 1.001f; }},
      {"hand shows", 7.4, [&] { return d.IsTutShown(); }},
  };
  for (int frame = 1; frame <= 8 * 60; ++frame) {
    game.AdvanceFrames(1);
    // In order: each sign counts only once the one before it has shown.
    for (size_t i = 0; i < events.size(); ++i) {
      if (i > 0 && events[i - 1].frame < 0) break;
      if (events[i].frame < 0 && events[i].happened()) events[i].frame = frame;
    }
    if (frame == 3 * 60) {
      // Line 0 is on screen and was typed letter by letter.
      EXPECT_EQ(stage->Bubble()->Shown(), d._listChatText[0]);
    }
  }
  for (const Event& e : events) {
    SCOPED_TRACE(e.what);
    ASSERT_GE(e.frame, 0) << "never happened";
    EXPECT_NEAR(e.frame * kFrame, e.at, 1.5 * kFrame);
  }
  // The end of the script: close-up again, table centred, hand on its way from the pad to the face.
  EXPECT_TRUE(Near(d._dollHolder->LocalPosition(), PrinceDrama::kZoomInPos));
  EXPECT_NEAR(d._table->Position().x, 0, 1e-3);
  EXPECT_TRUE(Near(d._princeHolder->LocalPosition(), princeOut));
  EXPECT_EQ(stage->Bubble()->Shown(), d._listChatText[1]);
}

TEST_F(FaceWashTest, LineOneFollowsLineZeroAfterTwoPointThreeSecondsWhateverTheClip) {
  for (double length : {0.3, 2.1, 6.0}) {
    SCOPED_TRACE(length);
    stage->drama->_listChatAudio[0] = std::make_shared<AudioClip>("long", "", length, 22050, 1, false);
    stage->drama->SetUpDrama(stage->doll);
    int line0 = -1, line1 = -1;
    for (int frame = 1; frame <= 5 * 60 && line1 < 0; ++frame) {
      game.AdvanceFrames(1);
      const std::string& shown = stage->Bubble()->Shown();
      if (line0 < 0 && stage->Bubble()->IsTyping()) line0 = frame;
      if (line1 < 0 && line0 >= 0 && stage->Bubble()->Source()->clip()->Name() == "Sounds/Voice/prince_line1")
        line1 = frame;
      (void)shown;
    }
    ASSERT_GE(line0, 0);
    ASSERT_GE(line1, 0);
    EXPECT_NEAR((line1 - line0) * kFrame, 2.3, 1.5 * kFrame);
  }
}

TEST_F(FaceWashTest, TheHandLoopsFromThePadToTheFaceUntilThePadIsTouched) {
  stage->Begin();
  stage->RunToTutorial();
  PrinceDrama& d = *stage->drama;
  ASSERT_TRUE(d.IsTutShown());
  const Vec3 begin = d._beginTutPos->Position(), end = d._endTutPos->Position();
  float nearestEnd = 1e9f, nearestBeginLater = 1e9f;
  for (int i = 0; i < 150; ++i) {  // more than one 1.2 s pass: it starts over at the pad
    game.AdvanceFrames(1);
    Vec3 p = d._tutHand->Position();
    nearestEnd = std::min(nearestEnd, Vec2::Distance({p.x, p.y}, {end.x, end.y}));
    if (i > 30) nearestBeginLater = std::min(nearestBeginLater, Vec2::Distance({p.x, p.y}, {begin.x, begin.y}));
  }
  EXPECT_LT(nearestEnd, 0.05f);
  EXPECT_LT(nearestBeginLater, 0.3f);

  // A touch on the pad without a drag: the hand goes and does not come back.
  game.TapAt(stage->PadScreen());
  EXPECT_FALSE(d.IsTutShown());
  game.AdvanceSeconds(3);
  EXPECT_FALSE(d.IsTutShown());
  EXPECT_FALSE(d.IsWashDone);
}

TEST_F(FaceWashTest, OnlyThePadWithinHalfAWorldUnitOfTheFaceWashes) {
  stage->Begin();
  stage->RunToTutorial();
  PrinceDrama& d = *stage->drama;
  const Vec3 padHome = stage->Pad()->node().LocalPosition();

  // 55 canvas units off: held there, nothing happens; the pad shows while held.
  stage->HoldPadAt(stage->NearFace(55));
  game.AdvanceSeconds(1);
  EXPECT_FALSE(stage->Pad()->IsDone());
  EXPECT_FALSE(d.IsWashDone);
  EXPECT_GT(stage->Pad()->GetComponent<Image>()->color.a, 0.99f);
  stage->Lift(stage->NearFace(55));
  EXPECT_TRUE(Near(stage->Pad()->node().LocalPosition(), padHome));
  EXPECT_LT(stage->Pad()->GetComponent<Image>()->color.a, 0.01f);

  // 45 canvas units off, lifted at once: the wash still finishes half a second later.
  UserData::SetIsPlayFirstLevel(false);
  stage->HoldPadAt(stage->NearFace(45));
  EXPECT_TRUE(stage->Pad()->IsDone());
  stage->Lift(stage->NearFace(45));
  EXPECT_TRUE(Near(stage->Pad()->node().LocalPosition(), padHome));
  game.AdvanceSeconds(0.45);
  EXPECT_FALSE(d.IsWashDone);
  game.AdvanceSeconds(0.1);
  EXPECT_TRUE(d.IsWashDone);
  EXPECT_FALSE(stage->Pad()->IsDone());
  EXPECT_EQ(stage->doll->DirtySkin(), "dirty/dirty_none");
  EXPECT_TRUE(d._cleanSparkle->GetComponent<ParticleSystem>()->IsAlive());
  EXPECT_EQ(stage->doll->SlotSkin(Configs::ITEM_TYPE::DRESS), "dress/dressdirty");  // until a dress is picked
}

TEST_F(FaceWashTest, AfterTheWashTheDollGoesBackToTheGameplayOnce) {
  stage->Begin();
  stage->RunToTutorial();
  PrinceDrama& d = *stage->drama;
  UserData::SetIsPlayFirstLevel(false);
  stage->HoldPadAt(stage->NearFace(0));
  int sinceWash = 0;
  while (!d.IsWashDone && sinceWash < 60) {
    game.AdvanceFrames(1);
    ++sinceWash;
  }
  ASSERT_TRUE(d.IsWashDone);
  sinceWash = 0;

  // Dragging onto the face again while the table leaves does nothing.
  stage->Lift(stage->NearFace(0));
  stage->HoldPadAt(stage->NearFace(0));
  EXPECT_FALSE(stage->Pad()->IsDone());
  stage->Lift(stage->NearFace(0));
  sinceWash += 9;

  // The table reaches its place off the left edge 0.7 s after the wash; the doll then moves
  // under the gameplay's holder, which takes the scene holder's place and size: no jump.
  while (stage->doll->GetNode()->Parent() != stage->holderRoot && sinceWash < 120) {
    game.AdvanceFrames(1);
    ++sinceWash;
  }
  ASSERT_EQ(stage->doll->GetNode()->Parent(), stage->holderRoot);
  EXPECT_NEAR(sinceWash * kFrame, 0.7, 1.5 * kFrame);
  EXPECT_EQ(stage->doll->GetNode()->GetSiblingIndex(), 1);
  EXPECT_TRUE(stage->holderRoot->ActiveSelf());
  EXPECT_NEAR(d._table->AnchoredPosition().x, d.TableDefaultPos().x, 0.5f);
  EXPECT_GT(stage->holderRoot->LocalScale().x, 2.95f);  // at most a frame into its scaling from 3
  const Vec3 from = d._dollHolder->Position(), to = stage->holderRoot->Position();
  EXPECT_LT(Vec2::Distance({from.x, from.y}, {to.x, to.y}), 0.15f);

  game.AdvanceSeconds(1.05);
  EXPECT_TRUE(Near(stage->holderRoot->LocalPosition(), PrinceDrama::kHandBackPos));
  EXPECT_FLOAT_EQ(stage->holderRoot->LocalScale().x, PrinceDrama::kHandBackScale);
  EXPECT_TRUE(d.HandedBack());
  EXPECT_TRUE(UserData::IsPlayFirstLevel());  // the gameplay took the doll back
  EXPECT_FALSE(d.IsTutShown());

  // Only once: nothing the pad does now reaches the gameplay again.
  UserData::SetIsPlayFirstLevel(false);
  stage->HoldPadAt(stage->NearFace(0));
  game.AdvanceSeconds(2);
  stage->Lift(stage->NearFace(0));
  EXPECT_FALSE(UserData::IsPlayFirstLevel());
}

}  // namespace
