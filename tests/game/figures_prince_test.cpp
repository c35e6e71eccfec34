// PrinceController on the shipped prince figure: looks by index, animations played once.
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"
#include "support/game/FiguresSupport.h"

using figures_test::FigureTest;
using PA = Configs::PRINCE_ANIM;

namespace {

TEST_F(FigureTest, PrinceLooksByIndex) {
  PrinceController* prince = MakePrince();
  // Taken once and read after every SetSkin, so the looks must change on this one skeleton.
  const engine::Skeleton* skeleton = prince->Figure()->skeleton();
  for (int i = 0; i < 4; ++i) {
    prince->SetSkin(i);
    ASSERT_NE(skeleton->GetSkin(), nullptr);
    // Looks count from 0 but skin names from 1: index 0 gives skin/skin01 and index 3 gives
    // skin/skin04.
    EXPECT_EQ(skeleton->GetSkin()->Name(), "skin/skin0" + std::to_string(i + 1));
  }
  storage_test::LogCapture log;
  // The loop above ended at index 3, so skin04 must survive both bad indexes, each of which logs
  // one warning.
  for (int bad : {-1, 4}) prince->SetSkin(bad);
  EXPECT_EQ(skeleton->GetSkin()->Name(), "skin/skin04") << "an index outside 0 to 3 changes nothing";
  EXPECT_EQ(log.At(engine::LogLevel::Warning).size(), 2u);
}

TEST_F(FigureTest, PrinceAnimationsPlayOnceAndHold) {
  // The value 7 names no state and falls back to idle; it follows REJECT, so the switch is a real
  // one.
  const std::pair<PA, const char*> cases[] = {{PA::IDLE, "idle"},
                                              {PA::THINKING, "thinking"},
                                              {PA::CHOOSE, "choose"},
                                              {PA::REJECT, "reject"},
                                              {static_cast<PA>(7), "idle"}};
  PrinceController* prince = MakePrince();
  engine::SkeletonGraphic* g = prince->Figure();
  for (auto& [state, name] : cases) {
    SCOPED_TRACE(name);
    prince->ChangeAnim(state);
    const engine::TrackEntry* e = g->state()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name(), name);
    EXPECT_FALSE(e->loop);
    EXPECT_EQ(g->state()->QueuedCount(0), 0u);
    // Half a second past the end. The entry is then fetched again, since what matters is what the
    // track holds after the step.
    g->Step(e->animation->duration + 0.5f);
    e = g->state()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name(), name) << "held on its last frame";
    EXPECT_TRUE(e->completed);
  }
}

TEST_F(FigureTest, PrinceIdleAgainRestartsFromItsFirstFrame) {
  PrinceController* prince = MakePrince();
  engine::SkeletonGraphic* g = prince->Figure();
  prince->ChangeAnim(PA::IDLE);
  // A step of zero applies the first frame to the bones without moving time on.
  g->Step(0);
  std::vector<float> first;
  for (auto& b : g->skeleton()->Bones()) first.insert(first.end(), {b.x, b.y, b.rotation});
  // One second moves the idle along, so a second request that was ignored as already playing would
  // leave the time above zero.
  g->Step(1.0f);
  prince->ChangeAnim(PA::IDLE);
  EXPECT_EQ(g->state()->GetCurrent(0)->time, 0.0f);
  g->Step(0);
  std::vector<float> again;
  for (auto& b : g->skeleton()->Bones()) again.insert(again.end(), {b.x, b.y, b.rotation});
  EXPECT_EQ(again, first);
}

}  // namespace
