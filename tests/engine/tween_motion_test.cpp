// The reduce-motion switch as tweens and emitters see it: long decorative tweens speed up, short
// ones and the flow's keep their time, ambient ones stop at their start, bursts thin out.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MotionTest : public EngineFixture {
 protected:
  void TearDown() override {
    Motion::SetReduced(false);
    EngineFixture::TearDown();
  }
  // Frames of 1/60 s until `done`, at most 5 s.
  int FramesUntil(const bool& done) {
    int frames = 0;
    for (; !done && frames < 300; ++frames) Frames(1);
    return frames;
  }
};

TEST_F(MotionTest, OnlyLongDecorativeTweensSpeedUpAndAllEndWhereTheyWould) {
  struct Case {
    const char* name;
    MotionRole role;
    float duration, delay;
    bool reduced;
    int frames;  // to completion, give or take one
  } cases[] = {
      {"decorative, full motion", MotionRole::Decorative, 0.5f, 0, false, 30},
      {"decorative, reduced", MotionRole::Decorative, 0.5f, 0, true, 3},
      {"decorative with its delay, reduced", MotionRole::Decorative, 0.4f, 0.2f, true, 4},
      {"decorative just at the limit, reduced", MotionRole::Decorative, 0.3f, 0, true, 2},
      {"decorative but short, reduced", MotionRole::Decorative, 0.25f, 0, true, 15},
      {"flow, reduced", MotionRole::Flow, 0.5f, 0, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Motion::SetReduced(c.reduced);
    Node* n = Node::Create("n");
    bool done = false;
    Tween::LocalMoveX(n, 100, c.duration).SetDelay(c.delay).SetMotion(c.role).OnComplete([&] { done = true; });
    EXPECT_NEAR(FramesUntil(done), c.frames, 1);
    EXPECT_FLOAT_EQ(n->LocalPosition().x, 100);
    DestroyImmediate(n);
  }
}

TEST_F(MotionTest, ADecorativeSequenceRunsFasterAsAWholeWithItsCallbacksOnce) {
  Motion::SetReduced(true);
  Node* n = Node::Create("n");
  int callbacks = 0, completions = 0;
  auto seq = Tween::NewSequence();
  seq.Append(Tween::Scale(n, 1.3f, 0.3f)).AppendCallback([&] { ++callbacks; }).Append(Tween::Scale(n, 0.5f, 0.3f));
  seq.SetDecorative().OnComplete([&] { ++completions; });
  bool done = false;
  Tween::DelayedCall(0.5f, [&] { done = true; });  // the flow's own wait keeps its time
  Frames(4);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 0.5f);
  EXPECT_FALSE(done);
  EXPECT_NEAR(FramesUntil(done) + 4, 30, 1);
}

TEST_F(MotionTest, TurningItOnMidwaySpeedsUpOnlyWhatIsLeft) {
  Node* n = Node::Create("n");
  bool done = false;
  Tween::LocalMoveX(n, 100, 1).SetEase(Ease::Linear).SetDecorative().OnComplete([&] { done = true; });
  Frames(30);
  EXPECT_NEAR(n->LocalPosition().x, 50, 0.5f);
  Motion::SetReduced(true);
  EXPECT_NEAR(FramesUntil(done), 3, 1);  // 0.5 s at ten times
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 100);
}

// A pulse stops at its start, already running or not yet begun; its completion never runs, so a
// pulse that restarts itself from its completion does not spin.
TEST_F(MotionTest, AmbientTweensStopAtTheirStartWithoutCompleting) {
  Node* pulsing = Node::Create("pulsing");
  Node* later = Node::Create("later");
  int restarts = 0;
  Tween::Scale(pulsing, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetAmbient();
  auto seq = Tween::NewSequence();
  seq.AppendInterval(0.2f).Append(Tween::Scale(later, 2.0f, 0.2f)).Append(Tween::Scale(later, 1.0f, 0.2f));
  seq.SetAmbient().OnComplete([&] { ++restarts; });
  Frames(20);
  ASSERT_GT(pulsing->LocalScale().x, 1.2f);
  ASSERT_GT(later->LocalScale().x, 1.0f);
  Motion::SetReduced(true);
  Frames(1);
  EXPECT_FLOAT_EQ(pulsing->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(later->LocalScale().x, 1);
  EXPECT_EQ(Tween::Count(), 0);
  Tween::Scale(pulsing, 1.5f, 0.5f).SetDelay(0.1f).SetAmbient().OnComplete([&] { ++restarts; });
  Frames(60);
  EXPECT_FLOAT_EQ(pulsing->LocalScale().x, 1);
  EXPECT_EQ(restarts, 0);
  // Full motion again: a new pulse moves.
  Motion::SetReduced(false);
  Tween::Scale(pulsing, 1.5f, 0.5f).SetAmbient();
  Frames(15);
  EXPECT_GT(pulsing->LocalScale().x, 1.1f);
}

TEST_F(MotionTest, ParticleBurstsAndRatesThinButNeverToNothing) {
  struct Case {
    bool reduced;
    float rate;
    int burst;
    int expected;  // after one 1 s cycle
  } cases[] = {
      {false, 0, 40, 40}, {true, 0, 40, 10}, {true, 0, 2, 1}, {true, 0, 0, 0}, {false, 40, 0, 40}, {true, 40, 0, 10},
  };
  for (const Case& c : cases) {
    Motion::SetReduced(c.reduced);
    Random::Seed(7);
    auto* ps = Node::Create("fx")->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 1;
    ps->lifetime = {10, 10};
    ps->rateOverTime = c.rate;
    ps->bursts = {{0, c.burst}};
    ps->Stop(true);
    ps->Play();
    Frames(12, 0.1);  // past the cycle's end
    // A steady rate may lose its last particle to rounding; a burst is exact.
    EXPECT_NEAR(ps->ParticleCount(), c.expected, c.rate > 0 ? 1 : 0)
        << "reduced " << c.reduced << " rate " << c.rate << " burst " << c.burst;
    DestroyImmediate(ps->GetNode());
  }
}

}  // namespace
