/*
 * Checks how animations are played, queued and replaced on numbered tracks and what pose they
 * leave on a skeleton. The fixture parses one small figure, and its state and skeleton share that
 * data. Update moves time on, hands over to queued entries and then delivers the events; Apply
 * writes the resulting pose, so a test that reads the head must call Apply after its last change.
 * Some tests build their own AnimationState to start each round afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;

namespace {

// Every animation lasts 1 s. "one" and "loop" key the head, "nod" holds it at 60 degrees,
// "sway" keys the body. Step sizes are powers of two so the clock adds up exactly.
const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "head", "parent": "body"}],
  "slots": [{"name": "face", "bone": "head", "attachment": "face"}],
  "animations": {
    "one":  {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "loop": {"bones": {"head": {"rotate": [{"time": 0, "angle": 20}, {"time": 1, "angle": 30}]}}},
    "nod":  {"duration": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 60}]}}},
    "sway": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 8}]}}},
    "wink": {"slots": {"face": {"attachment": [{"time": 0, "name": "wink"}, {"time": 1, "name": "wink"}]}}}
  }
})";

constexpr float kDt = 1.0f / 16;

class AnimationStateTest : public ::testing::Test {
 protected:
  // Declared first because the skeleton and the state are built from it, and members are built in
  // declaration order.
  std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(kFigure, "test/state");
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> events;
  float clock = 0;

  void SetUp() override {
    state.onEvent = [this](const AnimationState::Event& e) {
      // Indexed by the numeric event type, so the words must stay in the order of the enum.
      static const char* kinds[] = {"start", "complete", "end"};
      events.push_back(std::string(kinds[static_cast<int>(e.type)]) + " " + std::to_string(e.track) + " " +
                       e.animation);
    };
  }
  // Whole steps of 1/16 s, so Run(0.5f) is 8 ticks; a length between steps is rounded up.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) Tick();
  }
  void Tick() {
    state.Update(kDt);
    clock += kDt;
    state.Apply(skeleton);
  }
  std::string Current(int track = 0) const {
    auto* e = state.GetCurrent(track);
    return e ? e->Name() : "";
  }
  float Head() { return skeleton.FindBone("head")->rotation; }
};

}  // namespace

// Times count from SetAnimation. A one-shot of 1 s with delay 0.5 hands over at 1.5; a loop queued
// at 1.75 hands over at its next boundary, 2. The delay is added to that boundary, so a loop
// queued at 0.5 with delay 0.25 gives 1.25.
TEST_F(AnimationStateTest, QueuedStartsWhenOneShotEndsOrAtTheEndOfTheCurrentLoop) {
  struct Case {
    const char* first;
    bool loop;
    float queueAt;  // seconds played before AddAnimation
    float delay;
    float startsAt;
  } cases[] = {
      {"one", false, 0, 0, 1},
      {"one", false, 0.25f, 0.5f, 1.5f},
      {"one", false, 2.5f, 0, 2.5f + kDt},  // already holding its last frame: next update
      {"loop", true, 0.25f, 0, 1},
      {"loop", true, 1.75f, 0, 2},
      {"loop", true, 2, 0, 3},  // exactly on a loop boundary: the loop that just began
      {"loop", true, 0.5f, 0.25f, 1.25f},
  };
  for (auto& c : cases) {
    AnimationState s(data);
    s.SetAnimation(0, c.first, c.loop);
    float t = 0;
    for (; t < c.queueAt; t += kDt) s.Update(kDt);
    ASSERT_TRUE(s.AddAnimation(0, "nod", false, c.delay));
    // The 10 s bound lets a hand-over that never comes fail the check below instead of hanging.
    while (s.GetCurrent(0)->Name() != "nod" && t < 10) {
      s.Update(kDt);
      t += kDt;
    }
    EXPECT_FLOAT_EQ(t, c.startsAt) << c.first << " queued at " << c.queueAt;
    EXPECT_EQ(s.QueuedCount(0), 0u);
  }
}

TEST_F(AnimationStateTest, HandOverCarriesTheRestOfTheFrameIntoTheNextEntry) {
  state.SetAnimation(0, "one", false);
  state.AddAnimation(0, "loop", true);
  state.Update(0.75f);
  // 0.75 + 0.5 is 1.25, and one ends at 1, so 0.25 s are left for loop.
  state.Update(0.5f);
  ASSERT_EQ(Current(), "loop");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.25f);
  // One long step through several short entries lands in the right one.
  state.SetAnimation(0, "one", false);
  state.AddAnimation(0, "nod", false);
  state.AddAnimation(0, "sway", false);
  // 1 s goes to one and 1 s to nod, which leaves 0.5 s for sway.
  state.Update(2.5f);
  EXPECT_EQ(Current(), "sway");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.5f);
}

TEST_F(AnimationStateTest, SetAnimationReplacesAtOnceAndDropsTheQueue) {
  state.SetAnimation(0, "loop", true);
  state.AddAnimation(0, "one", false);
  Run(0.5f);
  state.SetAnimation(0, "nod", false);
  EXPECT_EQ(state.QueuedCount(0), 0u);
  // Apply with no Update between: the new animation shows before any time has passed.
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(Head(), 60);
  // Setting the same animation again starts it from its first frame.
  state.SetAnimation(0, "one", false);
  Run(0.5f);
  // The head is at 5 here; only a restart brings it back to 0.
  state.SetAnimation(0, "one", false);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(Head(), 0);
}

TEST_F(AnimationStateTest, OneShotHoldsItsLastFrameAndCompletesOnce) {
  state.SetAnimation(0, "one", false);
  Run(5);
  EXPECT_EQ(Current(), "one");
  EXPECT_FLOAT_EQ(Head(), 10);
  EXPECT_EQ(events, (std::vector<std::string>{"start 0 one", "complete 0 one"}));
}

TEST_F(AnimationStateTest, LoopCompletesEveryLoopAndQueueEndsIt) {
  state.SetAnimation(0, "loop", true);
  Run(2.5f);
  EXPECT_NEAR(Head(), 25, 1e-3);
  state.AddAnimation(0, "one", false);
  Run(1);
  // Queued at 2.5, so the third loop still completes at 3 before one starts; one has then played
  // only 0.5 s and has no complete yet.
  EXPECT_EQ(events, (std::vector<std::string>{"start 0 loop", "complete 0 loop", "complete 0 loop", "complete 0 loop",
                                              "end 0 loop", "start 0 one"}));
}

TEST_F(AnimationStateTest, HigherTrackWinsOnTheSameBoneWhateverTheOrderOfCalls) {
  for (bool lowFirst : {true, false}) {
    AnimationState s(data);
    Skeleton sk(data);
    if (lowFirst) s.SetAnimation(0, "loop", true);
    s.SetAnimation(1, "nod", true);
    if (!lowFirst) s.SetAnimation(0, "loop", true);
    s.SetAnimation(2, "sway", true);  // another bone: both show
    s.Update(0.5f);
    s.Apply(sk);
    EXPECT_FLOAT_EQ(sk.FindBone("head")->rotation, 60);
    EXPECT_FLOAT_EQ(sk.FindBone("body")->rotation, 4);
    // Without track 1 the head goes back to what track 0 says.
    s.ClearTrack(1);
    s.Update(kDt);
    s.Apply(sk);
    // Track 0 kept its own time under track 1: after 0.5625 s loop stands at 20 + 5.625 = 25.625.
    EXPECT_NEAR(sk.FindBone("head")->rotation, 25 + 10 * kDt, 1e-4);
  }
}

TEST_F(AnimationStateTest, EndedAnimationsLeaveNoTraceOnTheSlots) {
  state.SetAnimation(1, "wink", false);
  Tick();
  EXPECT_EQ(data->NameOf(skeleton.FindSlot("face")->attachmentName), "wink");
  state.ClearTrack(1);
  // Nothing keys the slot any more, so it returns to the attachment the figure gives it.
  Tick();
  EXPECT_EQ(data->NameOf(skeleton.FindSlot("face")->attachmentName), "face");
}

TEST_F(AnimationStateTest, ListenersRunAfterTheUpdateAndMaySetAnimations) {
  state.SetAnimation(0, "one", false);
  EXPECT_TRUE(events.empty());  // buffered until the update ends
  state.onEvent = [this](const AnimationState::Event& e) {
    events.push_back(e.animation);
    if (e.type == AnimationState::EventType::Complete) state.SetAnimation(0, "nod", false);
  };
  // The 16th tick reaches 1 s, its Update delivers Complete, the listener sets nod, and the Apply
  // of that same tick already poses it.
  Run(1);
  EXPECT_EQ(Current(), "nod");
  EXPECT_FLOAT_EQ(Head(), 60);  // shown in the frame that completed "one"
  EXPECT_EQ(events, (std::vector<std::string>{"one", "one"}));
  Tick();  // the replacement's events come with the next update
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(AnimationStateTest, UnknownAnimationWarnsOnceAndChangesNothing) {
  state.SetAnimation(0, "loop", true);
  state.AddAnimation(0, "one", false);
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other levels, so 2 below means one warning for
  // each rejected call.
  int id = Log::AddListener([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
  EXPECT_FALSE(state.SetAnimation(0, "Pose9", false));
  EXPECT_FALSE(state.AddAnimation(0, "Pose9", false));
  Log::RemoveListener(id);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(Current(), "loop");
  EXPECT_EQ(state.QueuedCount(0), 1u);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
  state.timeScale = 2;
  state.SetTrackTimeScale(0, 0.25f);
  state.SetAnimation(0, "one", false);
  // 1 s times 2 times 0.25 moves the track by 0.5 s.
  state.Update(1);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.5f);
  state.timeScale = 0;
  state.Update(1);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 0.5f);
}
