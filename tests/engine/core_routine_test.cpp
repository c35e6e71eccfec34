/*
 * Checks how coroutine routines are started, resumed, awaited and ended by the component that
 * hosts them. The fixture supplies a bare host component, tests start routines on it and advance
 * frames, and the routines report through flags, timestamps or event lists. The waits are measured
 * against scaled time, real time and frame counts. The remaining tests cover the ways a routine
 * can end early and whether its local objects are destroyed then.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Component {};

// Lives as a local inside a routine, so its destructor shows that the coroutine frame was really
// torn down and not just left suspended.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

enum class Kind { Game, Real, Frames };

// Records the clock on completion. The results go through pointers, so the pointed-to variables
// must outlive the routine.
Routine WaitOnce(Kind kind, double seconds, double* doneAt, bool* done) {
  if (kind == Kind::Game) co_await Wait(seconds);
  if (kind == Kind::Real) co_await WaitRealtime(seconds);
  if (kind == Kind::Frames) {
    // Thirty frames at 60 a second are 0.5 s of real time, whatever the time scale is.
    for (int i = 0; i < 30; ++i) co_await NextFrame();
  }
  *doneAt = Time::realtimeSinceStartup();
  *done = true;
}

class RoutineTest : public EngineFixture {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    host = Node::Create("Host")->AddComponent<Host>();
  }
};

}  // namespace

struct ScaleCase {
  Kind kind;
  float scale;
  double expectRealSeconds;  // -1: never within the run
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, WaitFollowsItsClock) {
  auto c = GetParam();
  Time::setTimeScale(c.scale);
  double doneAt = -1;
  bool done = false;
  host->StartRoutine(WaitOnce(c.kind, 1.0, &doneAt, &done));
  // Three seconds cover the slowest case that finishes: one game second at scale 0.5 takes 2 s, or
  // 120 frames.
  Frames(180);  // 3 s of real time
  if (c.expectRealSeconds < 0) {
    EXPECT_FALSE(done);
  } else {
    ASSERT_TRUE(done);
    // doneAt is an absolute reading of the real-time clock, so this relies on the routine starting
    // when that clock is at zero. The tolerance is one and a half frames.
    EXPECT_NEAR(doneAt, c.expectRealSeconds, 1.5 / 60);
  }
}

// The scale is written in tenths because test names may hold no decimal point: 0.5 becomes 5tenths
// and 2 becomes 20tenths.
std::string ScaleCaseName(const ::testing::TestParamInfo<ScaleCase>& info) {
  // Indexed by the numeric value of Kind, so the order must match the enum.
  static const char* const kKinds[] = {"GameTime", "RealTime", "Frames"};
  return std::string(kKinds[static_cast<int>(info.param.kind)]) + "_scale" +
         std::to_string(static_cast<int>(info.param.scale * 10)) + "tenths";
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{Kind::Game, 1, 1.0}, ScaleCase{Kind::Game, 0.5, 2.0},
                                           ScaleCase{Kind::Game, 2, 0.5}, ScaleCase{Kind::Game, 0, -1},
                                           ScaleCase{Kind::Real, 0, 1.0}, ScaleCase{Kind::Real, 0.5, 1.0},
                                           ScaleCase{Kind::Real, 2, 1.0}, ScaleCase{Kind::Frames, 0, 0.5},
                                           ScaleCase{Kind::Frames, 0.5, 0.5}, ScaleCase{Kind::Frames, 2, 0.5}),
                         ScaleCaseName);

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenEndOfFrameInSameFrame) {
  std::vector<std::string> log;
  // The captures live in this lambda object and not in the coroutine frame, so the lambda must
  // outlive the routine. It does, as the routine is finished after two frames.
  auto body = [&]() -> Routine {
    log.push_back("start");
    co_await EndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("next " + std::to_string(Time::frameCount()));
  };
  host->StartRoutine(body());
  // No frame has passed yet: StartRoutine itself runs the body up to its first wait.
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end of frame 1", "next 2"}));
}

TEST_F(RoutineTest, AwaitsNestedRoutinesAndHandles) {
  std::vector<int> order;
  auto inner = [&](int id) -> Routine {
    co_await Wait(0.5);
    order.push_back(id);
  };
  auto outer = [&]() -> Routine {
    co_await inner(1);
    co_await inner(2);
    order.push_back(3);
  };
  RoutineHandle first = host->StartRoutine(outer());
  auto waiter = [&]() -> Routine {
    // Waits on a routine that is already running, through its handle, and resumes only after outer
    // has pushed 3.
    co_await first;
    order.push_back(4);
  };
  host->StartRoutine(waiter());
  // Each inner wait takes 30 frames and they run one after the other, so frame 40 falls inside the
  // second. Frame 70 is past both.
  Frames(40);
  EXPECT_EQ(order, (std::vector<int>{1}));
  Frames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(first.Running());
}

TEST_F(RoutineTest, StopFromOutsideDeactivationAndDestroyRunLocalDestructors) {
  struct Case {
    const char* name;
    std::function<void(Host*, RoutineHandle)> stop;
  };
  std::vector<Case> cases = {
      {"StopRoutine", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }},
      {"StopAllRoutines", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }},
      {"deactivate node", [](Host* h, RoutineHandle) { h->GetNode()->SetActive(false); }},
      {"deactivate parent", [](Host* h, RoutineHandle) { h->GetNode()->Parent()->SetActive(false); }},
      {"destroy node", [](Host* h, RoutineHandle) { DestroyImmediate(h->GetNode()); }},
  };
  for (auto& c : cases) {
    Node* parent = Node::Create("Parent");
    Host* h = Node::Create("Child", parent)->AddComponent<Host>();
    bool destroyed = false, resumed = false;
    // The flags come in as parameters, which are copied into the coroutine frame, so the routine
    // does not depend on captures.
    auto body = [](bool* destroyedFlag, bool* resumedFlag) -> Routine {
      Flag flag{destroyedFlag};
      co_await Wait(1.0);
      *resumedFlag = true;
    };
    RoutineHandle r = h->StartRoutine(body(&destroyed, &resumed));
    Frames(10);
    c.stop(h, r);
    EXPECT_TRUE(destroyed) << c.name;
    EXPECT_FALSE(r.Running()) << c.name;
    // Two more seconds go well past the one-second wait, so a routine that was still scheduled
    // would have set resumed by now.
    Frames(120);
    EXPECT_FALSE(resumed) << c.name;
    DestroyImmediate(parent);
  }
}

TEST_F(RoutineTest, ExceptionIsLoggedWithOwnerAndEndsTheRoutine) {
  std::vector<std::string> errors;
  int id = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  auto thrower = []() -> Routine {
    // The wait moves the throw out of StartRoutine and into a later frame, where the scheduler is
    // the one resuming the routine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  RoutineHandle r = host->StartRoutine(thrower());
  Frames(2);
  // The listener refers to the local errors vector, so it is removed before the ASSERT below,
  // which can leave the test early.
  Log::RemoveListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Host"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_FALSE(r.Running());
}

TEST_F(RoutineTest, NotStartedOnInactiveNode) {
  host->GetNode()->SetActive(false);
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    co_return;
  };
  EXPECT_FALSE(host->StartRoutine(body()).Running());
  // Calling body() only creates the coroutine. With no start on an inactive node, not even its
  // first statement runs.
  EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnNodeEndsThereAndDropsItsLocals) {
  struct Case {
    const char* name;
    bool immediate;
  } cases[] = {{"Destroy, then a wait", false}, {"DestroyImmediate, then co_return", true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    Host* h = Node::Create("Self")->AddComponent<Host>();
    Ref<Node> node(h->GetNode());
    bool destroyed = false, after = false;
    // The host pointer is a parameter and may dangle once the node is destroyed, while the two
    // flags belong to the test and stay valid.
    auto body = [](Host* self, bool immediate, bool* destroyedFlag, bool* afterFlag) -> Routine {
      Flag flag{destroyedFlag};
      co_await NextFrame();
      if (immediate) {
        DestroyImmediate(self->GetNode());
        co_return;  // `self` is gone: nothing of it may be touched from here
      }
      Destroy(self->GetNode());
      // Destroy takes effect at the end of this frame, so the routine is dropped while suspended
      // here and the next line must not run.
      co_await NextFrame();
      *afterFlag = true;
    };
    h->StartRoutine(body(h, c.immediate, &destroyed, &after));
    Frames(3);
    EXPECT_FALSE(node);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after);
    // The scheduler must hold no leftover entry, even when the routine destroyed its own host
    // while it was running.
    EXPECT_EQ(world->routines().Count(), 0u);
  }
}
