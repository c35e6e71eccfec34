#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

Routine CountFrames(int* frames) {
  while (true) {
    co_await NextFrame();
    ++*frames;
  }
}

// A child of `parent` with a routine counting frames and a linear move of x to 100 over a second.
struct Busy {
  explicit Busy(Node* parent) : node(Node::Create("Busy", parent)) {
    routine = node->AddComponent<Host>()->StartRoutine(CountFrames(&frames));
    move = Tween::LocalMoveX(node, 100, 1).SetEase(Ease::Linear);
  }
  Node* node;
  int frames = 0;
  RoutineHandle routine;
  TweenHandle move;
};

}  // namespace

using TwoWorldsTest = EngineFixture;

TEST_F(TwoWorldsTest, EachStepsOnlyItsOwnClockRoutinesAndTweens) {
  World& a = *world;
  Node* aRoot = Node::Create("A");
  auto b = std::make_unique<World>();  // the current world from here on
  Node* bRoot = Node::Create("B");
  ASSERT_EQ(bRoot->GetWorld(), b.get());
  Busy inA(aRoot), inB(bRoot);  // A's routine and tween go to A although B is current
  Time::setTimeScale(0.5f);     // B's clock only
  for (int i = 0; i < 30; ++i) b->Step(1.0 / 60);
  EXPECT_NEAR(b->clock().time(), 0.25, 1e-9);
  EXPECT_EQ(inB.frames, 30);
  EXPECT_NEAR(inB.node->LocalPosition().x, 25, 0.01f);
  EXPECT_EQ(a.clock().frameCount(), 0);
  EXPECT_EQ(a.clock().timeScale(), 1);
  EXPECT_EQ(inA.frames, 0);
  EXPECT_EQ(inA.node->LocalPosition().x, 0);

  for (int i = 0; i < 30; ++i) a.Step(1.0 / 60);
  EXPECT_NEAR(Time::time(), 0.5, 1e-9) << "Time reads the world stepped last";
  EXPECT_EQ(inA.frames, 30);
  EXPECT_NEAR(inA.node->LocalPosition().x, 50, 0.01f);
  EXPECT_EQ(inB.frames, 30);
  EXPECT_NEAR(inB.node->LocalPosition().x, 25, 0.01f);

  b.reset();  // B's routines and tweens go with it; A's run on
  EXPECT_FALSE(inB.routine.Running());
  EXPECT_FALSE(inB.move.IsActive());
  EXPECT_TRUE(inA.routine.Running());
  EXPECT_TRUE(inA.move.IsActive());
  a.Step(1.0 / 60);
  EXPECT_EQ(inA.frames, 31);
  EXPECT_EQ(Tween::Count(), 1);
  EXPECT_EQ(a.routines().Count(), 1u);
}
