// DollController's animations and effects on the shipped doll figure.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/skeleton/Animation.h"
#include "support/game/FiguresSupport.h"

using figures_test::FigureTest;
using A = Configs::DOLL_ANIM_STATE;
using P = Configs::PROGRESS_TYPE;

namespace {

// An empty track gives "", so a test comparing names fails cleanly instead of reading through a
// null entry.
std::string Current(DollController& doll, int track = 0) {
  const engine::TrackEntry* e = doll.Figure()->state()->GetCurrent(track);
  return e ? e->Name() : "";
}

// The queued field counts the entries waiting behind the current one right after the call.
struct PoseCase {
  A state;
  const char* animation;
  bool loop;
  size_t queued;
};

TEST_F(FigureTest, EachStatePlaysItsAnimationAndOnlyIdleQueuesIdle) {
  // IDLE plays a looping Idle and queues another behind it. The values 8 and -1 name no state and
  // fall back to a looping Idle with nothing queued, which is how the fallback differs from IDLE
  // itself.
  const PoseCase cases[] = {
      {A::IDLE, "Idle", true, 1},
      {A::ANIM_1, "Anim1", false, 0},
      {A::ANIM_2, "Anim2", false, 0},
      {A::HOLD_HAND, "Anim3", false, 0},
      {A::SAD, "sad", false, 0},
      {A::POSE_1, "Pose1", false, 0},
      {A::POSE_2, "Pose2", false, 0},
      {A::POSE_3, "Pose3", false, 0},
      {static_cast<A>(8), "Idle", true, 0},
      {static_cast<A>(-1), "Idle", true, 0},
  };
  // The doll is reused without stepping, so each call must replace a running animation and drop
  // its queue: ANIM_1 comes right after IDLE, which left one entry waiting, and still expects 0.
  DollController* doll = MakeDoll();
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.animation + std::string(" for ") + std::to_string(static_cast<int>(c.state)));
    doll->ChangeAnimPose(c.state);
    const engine::TrackEntry* e = doll->Figure()->state()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name(), c.animation);
    EXPECT_EQ(e->loop, c.loop);
    EXPECT_EQ(e->time, 0.0f) << "replaced at once";
    EXPECT_EQ(doll->Figure()->state()->QueuedCount(0), c.queued);
  }
}

TEST_F(FigureTest, AOneShotPoseHoldsItsLastFrame) {
  for (A state : {A::SAD, A::POSE_1, A::HOLD_HAND}) {
    SCOPED_TRACE(static_cast<int>(state));
    DollController* doll = MakeDoll();
    doll->ChangeAnimPose(state);
    engine::SkeletonGraphic* g = doll->Figure();
    const float duration = g->state()->GetCurrent(0)->animation->duration;
    // A quarter of a second past the end, so the pose has finished before the bones are first
    // recorded.
    g->Step(duration + 0.25f);
    std::vector<float> held;
    // Position and rotation of every bone go into one flat list, so a single comparison covers the
    // whole figure.
    for (auto& b : g->skeleton()->Bones()) held.insert(held.end(), {b.x, b.y, b.rotation});
    g->Step(1.5f);
    std::vector<float> later;
    for (auto& b : g->skeleton()->Bones()) later.insert(later.end(), {b.x, b.y, b.rotation});
    EXPECT_EQ(held, later);
    ASSERT_NE(g->state()->GetCurrent(0), nullptr);
    // The finished entry stays current on its track; if it were cleared, the figure would no
    // longer be held by it.
    EXPECT_TRUE(g->state()->GetCurrent(0)->completed);
    engine::DestroyImmediate(doll->GetNode());
  }
}

TEST_F(FigureTest, IdleKeepsLooping) {
  DollController* doll = MakeDoll();
  doll->ChangeAnimPose(A::IDLE);
  // ChangeAnimPose(IDLE) also queued a second Idle. Whichever of the two is current after nine
  // seconds, it must have the same name and still loop.
  doll->Figure()->Step(9.0f);
  EXPECT_EQ(Current(*doll), "Idle");
  EXPECT_TRUE(doll->Figure()->state()->GetCurrent(0)->loop);
}

TEST_F(FigureTest, ChangeRandomAnimAlternatesAndNeverRepeats) {
  // Collects the first animation for each seed, since only the first pick is left to chance; after
  // it the two take turns.
  std::set<std::string> firsts;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding comes before the doll is made, so each round is repeatable from its creation on.
    engine::Random::Seed(seed);
    DollController* doll = MakeDoll();
    std::string previous;
    for (int call = 0; call < 6; ++call) {
      doll->ChangeRandomAnim(A::POSE_2);  // the state is not used
      const std::string now = Current(*doll);
      ASSERT_TRUE(now == "Anim1" || now == "Anim2") << now;
      // On the first call previous is empty, so this check begins to matter with the second call.
      // If Anim1 comes first, the six calls give Anim1, Anim2, Anim1 and so on, with AnimIndex at
      // 0, 1, 0 and so on.
      EXPECT_NE(now, previous) << "call " << call;
      EXPECT_EQ(doll->AnimIndex(), now == "Anim1" ? 0 : 1) << "the other one is next";
      EXPECT_FALSE(doll->Figure()->state()->GetCurrent(0)->loop);
      EXPECT_EQ(doll->Figure()->state()->QueuedCount(0), 1u) << "idle follows";
      if (call == 0) firsts.insert(now);
      previous = now;
      // Time passes between calls, so the next change is asked of a track that is already moving.
      doll->Figure()->Step(0.3f);
    }
    engine::DestroyImmediate(doll->GetNode());
  }
  EXPECT_EQ(firsts.size(), 2u) << "either one may come first";
}

TEST_F(FigureTest, QueuedIdleStartsWhenTheOneShotEnds) {
  DollController* doll = MakeDoll();
  doll->ChangeRandomAnim();
  engine::SkeletonGraphic* g = doll->Figure();
  const std::string first = Current(*doll);
  const float duration = g->state()->GetCurrent(0)->animation->duration;
  // The two steps straddle the end. With a duration of 2 s they would reach 1.95 and then 2.05, so
  // Idle must begin at 2 and stand at 0.05.
  g->Step(duration - 0.05f);
  EXPECT_EQ(Current(*doll), first);
  g->Step(0.1f);
  EXPECT_EQ(Current(*doll), "Idle");
  EXPECT_TRUE(g->state()->GetCurrent(0)->loop);
  EXPECT_NEAR(g->state()->GetCurrent(0)->time, 0.05f, 1e-4f) << "the rest of the frame carries into it";
  EXPECT_EQ(g->state()->QueuedCount(0), 0u);
}

// A bone that both animations rotate: on track 1 the pose decides it, whatever track 0 plays.
TEST_F(FigureTest, APoseOnTrackOneOverridesIdleOnTrackZero) {
  DollController* alone = MakeDoll();
  DollController* layered = MakeDoll();
  const engine::SkeletonData* data = alone->Figure()->data();
  std::set<int> idleRotates;
  // Collects the bones Idle rotates, to be matched against Pose1 below. A bone that only one of
  // them moves says nothing about which track wins.
  for (auto& t : data->FindAnimation("Idle")->bones) {
    if (t.kind == engine::BoneTimeline::Kind::Rotate) idleRotates.insert(t.bone);
  }
  std::vector<int> shared;
  for (auto& t : data->FindAnimation("Pose1")->bones) {
    if (t.kind == engine::BoneTimeline::Kind::Rotate && idleRotates.contains(t.bone)) shared.push_back(t.bone);
  }
  // Without a shared bone the comparison loop would run zero times and the test would pass without
  // checking anything.
  ASSERT_FALSE(shared.empty()) << "Idle and Pose1 share no rotated bone";

  // The tracks are set directly on the animation state, not through DollController, which makes
  // this a test of layering alone. The first doll plays just the pose and serves as the reference.
  alone->Figure()->state()->SetAnimation(0, "Pose1", false);
  layered->Figure()->state()->SetAnimation(0, "Idle", true);
  layered->Figure()->state()->SetAnimation(1, "Pose1", false);
  float t = 0;
  for (float dt : {0.2f, 0.2f, 0.9f}) {  // mid-pose, then held while idle goes on
    t += dt;
    alone->Figure()->Step(dt);
    layered->Figure()->Step(dt);
    // Other bones may differ between the dolls, since Idle is free to move them on the layered
    // one.
    for (int bone : shared) {
      SCOPED_TRACE(data->BoneAt(bone).name + " at " + std::to_string(t));
      EXPECT_FLOAT_EQ(layered->Figure()->skeleton()->Bones()[bone].rotation,
                      alone->Figure()->skeleton()->Bones()[bone].rotation);
    }
  }
}

TEST_F(FigureTest, SmallBlinkShowsAtTheStepsPointAndGoesAfterItsTime) {
  DollController* doll = MakeDoll();
  // The offset and the half scale would expose an effect placed without regard to the doll's own
  // transform.
  doll->node().SetAnchoredPosition({120, -300});
  doll->node().SetLocalScale({0.5f, 0.5f, 1});
  storage_test::LogCapture log;
  doll->ShowBlinkEffect(P::HAIR, false);
  engine::Node* blink = doll->node().Find("BlinkSmall");
  ASSERT_NE(blink, nullptr);
  const engine::Vec3 at = blink->Position(), point = doll->_listPos[static_cast<int>(P::HAIR)]->Position();
  EXPECT_NEAR(at.x, point.x, 1e-4f);
  EXPECT_NEAR(at.y, point.y, 1e-4f);
  // Two steps must have points at different heights, otherwise the match above could not tell the
  // right point from another.
  EXPECT_NE(doll->_listPos[static_cast<int>(P::HAIR)]->Position().y,
            doll->_listPos[static_cast<int>(P::SHOES)]->Position().y);
  // With no clips loaded, a request to play sound 1 leaves a warning, and that warning is the
  // evidence that the sound was asked for.
  bool askedForBlinkSound = false;
  for (auto& line : log.At(engine::LogLevel::Warning)) askedForBlinkSound |= line.find("sound 1") != std::string::npos;
  EXPECT_TRUE(askedForBlinkSound) << "the blink sound is played (this test has no clips loaded)";

  // At 60 frames a second the blink is still there after 80 frames and gone after 92, about 1.53
  // s, so its removal falls between the two.
  Frames(80);  // 1.33 s
  EXPECT_NE(doll->node().Find("BlinkSmall"), nullptr);
  Frames(12);
  EXPECT_EQ(doll->node().Find("BlinkSmall"), nullptr);
}

TEST_F(FigureTest, LargeBlinkShowsAboveTheCentre) {
  DollController* doll = MakeDoll();
  doll->node().SetAnchoredPosition({120, -300});
  doll->ShowBlinkEffect(P::DRESS_TOP, true);
  engine::Node* blink = doll->node().Find("BlinkLarge");
  ASSERT_NE(blink, nullptr);
  // The large blink stands at world x 0 and y 0.5, although the doll was moved to (120, -300); it
  // follows neither the doll nor the step's point.
  EXPECT_NEAR(blink->Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(blink->Position().y, 0.5f, 1e-4f);
  EXPECT_EQ(doll->node().Find("BlinkSmall"), nullptr);
}

TEST_F(FigureTest, BlinkForAStepWithoutAPointDoesNothing) {
  DollController* doll = MakeDoll();
  doll->_listPos[static_cast<int>(P::COAT)] = {};  // a point the scene lost
  const int before = doll->node().ChildCount();
  // Both sizes are tried for each step: even the large blink, which is not placed at the step's
  // point, must not appear when the step has none.
  for (P p : {P::BACK_GROUND, P::BATTLE, static_cast<P>(-1), P::COAT}) {
    doll->ShowBlinkEffect(p, false);
    doll->ShowBlinkEffect(p, true);
  }
  EXPECT_EQ(doll->node().ChildCount(), before);
}

TEST_F(FigureTest, ShuffleEffectShowsAtTheFigurePlaysTheNextAnimationAndRemovesItself) {
  DollController* doll = MakeDoll();
  doll->node().SetAnchoredPosition({40, 80});
  doll->ShowShuffleEffect();
  engine::Node* effect = doll->node().Find("ShuffleEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->Position().x, doll->node().Position().x, 1e-4f);
  EXPECT_NEAR(effect->Position().y, doll->node().Position().y, 1e-4f);
  const std::string first = Current(*doll);
  EXPECT_TRUE(first == "Anim1" || first == "Anim2") << first;
  // Called again while the first effect is still up. The animation must switch to the other one,
  // and after 120 frames, two seconds, no effect may remain from either call.
  doll->ShowShuffleEffect();
  EXPECT_NE(Current(*doll), first);
  Frames(120);
  EXPECT_EQ(doll->node().Find("ShuffleEffect"), nullptr);
}

}  // namespace
