/*
 * Drives tweens and sequences by stepping whole frames and then checks the nodes, components and
 * callbacks they act on. A frame is 1/60 s unless a test passes another step, so Frames(30) is
 * half a second. Tweens live in one shared list whose size Tween::Count() reports, and several
 * tests end by checking that it is empty. Destroying a target is expected to remove its tweens
 * from that list, along with any sequence holding them. Callbacks capture locals by reference, so
 * a tween must be finished or dead before those locals go.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public EngineFixture {
 protected:
  Node* MakeNode(const char* name = "n") { return Node::Create(name); }
};

}  // namespace

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroRealTimeRuns) {
  struct Case {
    bool realtime;
    float expectedX;
  } cases[] = {{false, 0}, {true, 50}};
  for (auto c : cases) {
    Node* n = MakeNode();
    Tween::LocalMoveX(n, 100, 1).SetEase(Ease::Linear).SetRealtime(c.realtime);
    Time::setTimeScale(0);
    Frames(30);
    // 30 frames are 0.5 s of a linear one-second move to 100: 50 in real time, 0 while game time
    // stands still.
    EXPECT_NEAR(n->LocalPosition().x, c.expectedX, 0.01f) << "realtime " << c.realtime;
    // The scale is global, so it is restored before the next case or the next test runs.
    Time::setTimeScale(1);
    // The tween is unfinished in both cases; destroying its node is what brings the count down to
    // 0.
    DestroyImmediate(n);
  }
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalCallback) {
  Node* a = MakeNode("a");
  Node* b = MakeNode("b");
  std::vector<std::pair<std::string, double>> log;
  auto seq = Tween::NewSequence();
  // On the sequence's clock: a moves in x from 0 to 1 s and scales from 0 to 0.5 s, the interval
  // lasts until 1.5 s, the callback fires there, and b moves until 2 s. The inserted move runs
  // from 0.25 to 0.75 s and adds no length.
  seq.Append(Tween::LocalMoveX(a, 100, 1).SetEase(Ease::Linear))
      .Join(Tween::Scale(a, 2, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.emplace_back("callback", Time::time()); })
      .Append(Tween::LocalMoveY(b, 10, 0.5f).SetEase(Ease::Linear))
      .Insert(0.25f, Tween::LocalMoveY(a, 40, 0.5f).SetEase(Ease::Linear));
  seq.OnComplete([&] { log.emplace_back("done", Time::time()); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
  Frames(30);  // 0.5 s
  EXPECT_NEAR(a->LocalPosition().x, 50, 0.01f);
  EXPECT_NEAR(a->LocalScale().x, 2, 0.01f);
  // The inserted move is 0.25 s into its 0.5 s here, so it has covered half of 40.
  EXPECT_NEAR(a->LocalPosition().y, 20, 0.01f);
  Frames(60);  // 1.5 s
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NEAR(log[0].second, 1.5, 1e-6);
  EXPECT_NEAR(b->LocalPosition().y, 0, 0.01f);
  // One frame more than the 0.5 s left, because summed frame times may fall just short of the end.
  // The tolerance on the completion time allows for the same frame.
  Frames(31);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].first, "done");
  EXPECT_NEAR(log[1].second, 2.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(b->LocalPosition().y, 10, 0.01f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoFiniteAndEndlessAcrossBigSteps) {
  // One frame is 1.25 loops: Restart shows 0.25, while Yoyo is on its way back at 0.75. Ten frames
  // are 12.5 loops, and the thirteenth loop runs forward, so both types show 0.5. Two Yoyo loops
  // finish at the start value, 0.
  struct Case {
    int loops;
    LoopType type;
    int frames;  // of 0.05 s; one loop is 0.04 s, so a frame spans a loop and a quarter
    float expected;
    bool active;
  } cases[] = {
      {1, LoopType::Restart, 1, 1, false},     {3, LoopType::Restart, 1, 0.25f, true},
      {3, LoopType::Restart, 3, 1, false},     {3, LoopType::Yoyo, 1, 0.75f, true},
      {3, LoopType::Yoyo, 3, 1, false},        {2, LoopType::Yoyo, 3, 0, false},
      {-1, LoopType::Restart, 10, 0.5f, true}, {-1, LoopType::Yoyo, 10, 0.5f, true},
      {-1, LoopType::Yoyo, 1, 0.75f, true},
  };
  for (auto c : cases) {
    // Outside the tween's range, so a setter that never ran would show.
    float value = -1;
    int completions = 0;
    auto h = Tween::Value(0, 1, 0.04f, [&](float v) { value = v; })
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnComplete([&] { ++completions; });
    Frames(c.frames, 0.05);
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " frames "
                                    << c.frames);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(h.IsActive(), c.active);
    // Completion belongs to the whole run, not to each loop, and an endless tween never gets
    // there.
    EXPECT_EQ(completions, c.active ? 0 : 1);
    // Endless tweens must die here, since their setter writes to a local of this iteration.
    h.Kill();
    Frames(1);
  }
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacksAndEmptyEndlessLoopStops) {
  int calls = 0;
  auto seq = Tween::NewSequence();
  seq.AppendInterval(0.04f).AppendCallback([&] { ++calls; });
  seq.SetLoops(3);
  Frames(1, 0.1);  // two and a half loops in one step
  // 0.1 s holds two full loops of 0.04 s, and the callback sits at the end of each. The next step
  // passes 0.12 s and brings the third and last call.
  EXPECT_EQ(calls, 2);
  Frames(1, 0.1);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.IsActive());

  int ends = 0;
  auto empty = Tween::NewSequence();
  // A loop without length could repeat forever inside one step, so an endless one must end after a
  // single pass. The callback here and the completion below each count once.
  empty.AppendCallback([&] { ++ends; }).SetLoops(-1);
  auto still = Tween::Value(0, 1, 0, nullptr).SetLoops(-1).OnComplete([&] { ++ends; });
  Frames(3);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(still.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTweensDuringDelayAndRun) {
  struct Case {
    float delay;
    // Ten frames are about 0.17 s: still waiting with a delay of 0.5 s, already moving without
    // one.
    int framesBefore;
    bool deferred;  // Destroy at the end of the frame instead of at once
    bool inSequence;
  } cases[] = {{0.5f, 10, false, false},
               {0, 10, false, false},
               {0.5f, 10, true, false},
               {0, 20, true, true},
               {0.5f, 5, false, true}};
  for (auto c : cases) {
    Node* n = MakeNode("target");
    Node* other = MakeNode("other");
    bool completed = false, sequenceDone = false;
    auto t = Tween::LocalMoveX(n, 100, 1).SetDelay(c.delay).OnComplete([&] { completed = true; });
    if (c.inSequence) {
      auto seq = Tween::NewSequence();
      // The first member moves another node that stays alive, yet the whole sequence must die with
      // the joined tween's target.
      seq.Append(Tween::LocalMoveX(other, 5, 0.5f)).Join(t).OnComplete([&] { sequenceDone = true; });
    }
    Frames(c.framesBefore);
    if (c.deferred) {
      Destroy(n);
    } else {
      DestroyImmediate(n);
      EXPECT_EQ(Tween::Count(), 0);
    }
    // Two seconds, longer than the longest delay plus run of 1.5 s, so a surviving tween would
    // have completed by now.
    Frames(120);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sequenceDone);
    EXPECT_EQ(Tween::Count(), 0);
    DestroyImmediate(other);
  }
}

TEST_F(TweenTest, CallbackThatDestroysItsTargetStopsOthersOfThatTarget) {
  Node* n = MakeNode();
  auto* image = n->AddComponent<Image>();
  int ran = 0;
  Tween::LocalMoveX(n, 10, 0.5f).OnComplete([&] {
    ++ran;
    DestroyImmediate(n);
  });
  Tween::Fade(image, 0, 0.5f).OnComplete([&] { ++ran; });  // same frame, same node: must not run
  bool unrelated = false;
  Node* keep = MakeNode("keep");
  // Ends in the same step as the other two, which shows that the update carries on after a
  // callback has removed tweens in the middle of it.
  Tween::LocalMoveX(keep, 10, 0.5f).OnComplete([&] { unrelated = true; });
  Frames(31);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(unrelated);
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, RelativeMoveStartsFromWhereTheNodeIsAfterTheDelay) {
  Node* n = MakeNode();
  n->SetLocalPosition({0, 50, 0});
  Tween::LocalMoveY(n, 300, 2).SetRelative().SetDelay(0.5f).SetEase(Ease::OutSine);
  Frames(15);
  n->SetLocalPosition({0, 100, 0});  // moved during the delay: the rise starts from here
  // The start is read when the delay ends: 100 + 300 gives 400, where reading it at creation would
  // give 350.
  Frames(200);
  EXPECT_NEAR(n->LocalPosition().y, 400, 0.01f);
}

TEST_F(TweenTest, KillCompleteAndKillByTarget) {
  Node* n = MakeNode();
  auto* group = n->AddComponent<CanvasGroup>();
  bool moveDone = false, fadeDone = false;
  auto move = Tween::LocalMoveX(n, 100, 1).OnComplete([&] { moveDone = true; });
  Tween::Fade(group, 0, 1).OnComplete([&] { fadeDone = true; });
  Frames(6);
  EXPECT_TRUE(Tween::IsTweening(n));
  // Passing true finishes the tween first: it jumps to its end value and runs its completion. The
  // result is the number of tweens killed.
  EXPECT_EQ(Tween::Kill(n, true), 1);  // the node's own tween, not its group's
  EXPECT_TRUE(moveDone);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 100);
  EXPECT_TRUE(Tween::IsTweening(group));
  EXPECT_EQ(Tween::Kill(group), 1);
  Frames(120);
  EXPECT_FALSE(fadeDone);
  // Killed without completing, the fade stays where its first 6 of 60 frames left it.
  EXPECT_GT(group->alpha, 0.5f);
  move.Kill();  // a dead handle does nothing
  EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, RotationTurnsAndShortestWay) {
  Node* n = MakeNode();
  Tween::LocalRotate(n, -720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(n->LocalRotation(), -360, 0.01f);
  Frames(31);
  EXPECT_NEAR(n->LocalRotation(), -720, 0.01f);
  // The default mode takes the short way from 350 to 10, which is 20 degrees forward through 360.
  // Halfway is therefore 360, not 180.
  n->SetLocalRotation(350);
  Tween::LocalRotate(n, 10, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(n->LocalRotation(), 360, 0.01f);
}

TEST_F(TweenTest, PathAndSizeAndColour) {
  Node* n = MakeNode();
  auto* image = n->AddComponent<Image>();
  Tween::LocalPath(n, {{100, 0, 0}, {100, 100, 0}}, 1).SetEase(Ease::Linear);
  Tween::Size(n, {300, 50}, 1).SetEase(Ease::Linear);
  Tween::Color(image, Color{0, 0, 0, 0}, 1).SetEase(Ease::Linear);
  // The path begins at the node's own position, so it has two legs of 100. Three quarters of 200
  // is 150: the whole first leg and half of the second.
  Frames(45);  // three quarters of the way: on the second leg
  EXPECT_NEAR(n->LocalPosition().x, 100, 0.01f);
  EXPECT_NEAR(n->LocalPosition().y, 50, 0.01f);
  EXPECT_NEAR(n->SizeDelta().x, 250, 0.01f);
  EXPECT_NEAR(image->color.r, 0.25f, 0.01f);
}

TEST_F(TweenTest, DestroyedComponentTargetKillsItsTweensAndTheirSequenceAtOnce) {
  struct Case {
    const char* name;
    bool inSequence;
    bool deferred;  // Destroy at the end of the frame instead of at once
  } cases[] = {{"alone", false, false}, {"in a sequence", true, false}, {"in a sequence, end of frame", true, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = MakeNode();
    auto* image = n->AddComponent<Image>();
    bool completed = false;
    auto fade = Tween::Fade(image, 0, 1).OnComplete([&] { completed = true; });
    if (c.inSequence) {
      auto seq = Tween::NewSequence();
      // The move targets the node, which outlives the image; only its place beside the fade makes
      // it stop.
      seq.Append(Tween::LocalMoveX(n, 100, 1).SetEase(Ease::Linear)).Join(fade).OnComplete([&] { completed = true; });
    }
    EXPECT_EQ(n->Components().size(), 1u) << "tweening adds no component";
    Frames(30);
    if (c.deferred) {
      Destroy(image);
      Frames(1);
    } else {
      DestroyImmediate(image);
    }
    EXPECT_EQ(Tween::Count(), 0);
    // Taken after the image is gone and compared a second later, time enough for the move to
    // finish had it survived.
    float x = n->LocalPosition().x;
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(n->LocalPosition().x, x) << "the group stops with its target";
    DestroyImmediate(n);
  }
}

TEST_F(TweenTest, CompletionDoesNotRunIntoAComponentAnEarlierCompletionDestroyed) {
  for (bool inSequence : {false, true}) {
    SCOPED_TRACE(inSequence ? "in a sequence" : "alone");
    Node* n = MakeNode();
    auto* image = n->AddComponent<Image>();
    Tween::LocalMoveX(n, 10, 0.5f).OnComplete([&] { DestroyImmediate(image); });
    bool ran = false;
    auto fade = Tween::Fade(image, 0, 0.5f);
    if (inSequence)
      Tween::NewSequence().Append(fade).OnComplete([&] { ran = true; });
    else
      fade.OnComplete([&] { ran = true; });
    Frames(31);  // both end in this step, the move first
    // Proves that the move's completion did run, so the fade's missing completion is due to the
    // destroyed image and not to too few frames.
    EXPECT_EQ(n->GetComponent<Image>(), nullptr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Tween::Count(), 0);
    DestroyImmediate(n);
  }
}
