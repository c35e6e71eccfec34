#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class ParticleTest : public EngineFixture {
 protected:
  ParticleSystem* Make() {
    Random::Seed(7);
    auto* ps = Node::Create("fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->lifetime = {1, 1};
    ps->speed = {100, 100};
    return ps;
  }
};
}  // namespace

TEST_F(ParticleTest, RateAndBurstsPerCycleAcrossLoops) {
  struct Case {
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    bool loop;
    int frames;  // of 0.1 s (a cycle is 0.5 s)
    int expected;
  } cases[] = {
      {20, {}, true, 5, 10},                   // half a second at 20 a second
      {0, {{0, 5}, {0.25f, 3}}, true, 8, 16},  // both bursts twice: at 0 and 0.25 of each cycle
      {0, {{0, 5}}, false, 9, 5},              // no loop: one burst only
  };
  for (auto& c : cases) {
    auto* ps = Make();
    ps->rateOverTime = c.rate;
    ps->bursts = c.bursts;
    ps->loop = c.loop;
    ps->duration = 0.5f;
    ps->lifetime = {10, 10};
    ps->Stop();
    ps->Play();
    Frames(c.frames, 0.1);
    EXPECT_EQ(ps->ParticleCount(), c.expected) << "rate " << c.rate << " loop " << c.loop;
    EXPECT_EQ(ps->IsPlaying(), c.loop);
    DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleTest, LifetimeGravitySpreadStopAndClear) {
  auto* ps = Make();
  ps->loop = false;
  ps->bursts = {{0, 50}};
  ps->direction = 90;
  ps->spread = 60;  // every particle leaves between 60 and 120 degrees
  ps->gravity = {0, -300};
  ps->Stop();
  ps->Play();
  Frames(1, 0.05);
  ASSERT_EQ(ps->ParticleCount(), 50);
  for (auto& p : ps->Particles()) {
    EXPECT_GE(p.velocity.y, 100 * std::sin(60 * 3.14159265f / 180) - 12);
    EXPECT_LE(std::fabs(p.velocity.x), 100 * 0.5f + 1e-3f);
  }
  Frames(5, 0.1);  // half a second: gravity has turned the rise down
  for (auto& p : ps->Particles()) EXPECT_LT(p.velocity.y, 0);
  Frames(5, 0.1);
  EXPECT_EQ(ps->ParticleCount(), 0);  // a one-second life is over
  EXPECT_FALSE(ps->IsAlive());

  ps->loop = true;
  ps->rateOverTime = 100;
  ps->Play();
  Frames(3, 0.1);
  EXPECT_GT(ps->ParticleCount(), 0);
  ps->Stop();
  int left = ps->ParticleCount();
  Frames(1, 0.1);
  EXPECT_LE(ps->ParticleCount(), left);  // no new ones after Stop
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
}
