// Step buttons and the stage banner: slide positions, one slide per request, the pulse, the
// banner's path, continue, and the lamps.
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Light.h"
#include "support/game/GameplaySupport.h"

using namespace gameplay_test;
using namespace engine;
using BTN = Configs::NEXT_PREV_STEP_BTN;

namespace {

// Builds bare step buttons on a canvas of known width, or takes the banner from the built screen,
// then advances simulated time and reads back positions, scale, lamp states and callback counts.
// SetUp builds the screen before each test, so the shared data exists by the time Button() points
// it at the wide canvas. The waits are chosen to land inside or just after an animation, so
// changing one wait shifts what the later checks in that test see.
class ButtonsTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Build();
  }
  // A bare button on a canvas `width` wide, placed at x.
  NextPrevStepBtn* Button(BTN type, float width, float x) {
    // Only the first call in a test creates the canvas. Later calls reuse it and ignore their
    // width, so a test must pass the same width each time. The height follows from the width: 1080
    // gives 1920.
    if (!wide) {
      Screen::Set(static_cast<int>(width), static_cast<int>(width * 16 / 9));
      wide = Node::Create("WideCanvas");
      wide->AddComponent<Canvas>()->Layout();
      // From here on, code that reads the canvas through the shared data gets this one and its
      // width.
      data->_canvasRecTransform = Ref<Canvas>(wide->GetComponent<Canvas>());
    }
    Node* n = Node::Create("Btn", wide);
    n->SetSizeDelta({200, 120});
    n->SetAnchoredPosition({x, 0});
    n->AddComponent<engine::Image>();
    n->AddComponent<engine::Button>();
    auto* b = n->AddComponent<NextPrevStepBtn>();
    b->_btnType = type;
    return b;
  }
  Node* wide = nullptr;
};

TEST_F(ButtonsTest, ButtonsHideJustPastTheirEdgeAndComeBack) {
  struct Case {
    BTN type;
    // Half the canvas plus half the button: 1080 / 2 + 200 / 2 = 640, negative on the left side.
    float hidden;
  } cases[] = {{BTN::NEXT, 640}, {BTN::PREV, -640}};
  for (const Case& c : cases) {
    NextPrevStepBtn* b = Button(c.type, 1080, c.type == BTN::NEXT ? 420 : -420);
    EXPECT_EQ(wide->GetComponent<Canvas>()->CanvasSize().x, 1080);
    b->ShowButton(true);  // starts shown: nothing to do
    EXPECT_TRUE(b->IsShow());
    b->ShowButton(false);
    EXPECT_NEAR(b->node().LocalPosition().x, c.hidden, 1e-3) << "jumps there the first time";
    b->ShowButton(true);
    StepSeconds(0.55);
    EXPECT_NEAR(b->node().LocalPosition().x, c.type == BTN::NEXT ? 420 : -420, 1e-3);
    EXPECT_TRUE(b->IsInteractable());
  }
}

TEST_F(ButtonsTest, TwoShowsRunOneSlideAndTheButtonWaitsForIt) {
  NextPrevStepBtn* b = Button(BTN::NEXT, 1080, 420);
  b->ShowButton(false);
  b->ShowButton(true);
  StepSeconds(0.25);
  // The slide runs left from 640 to 420, so a smaller x means further along.
  const float midway = b->node().LocalPosition().x;
  b->ShowButton(true);
  EXPECT_FALSE(b->IsInteractable());
  StepSeconds(0.1);
  EXPECT_LT(b->node().LocalPosition().x, midway) << "the slide went on, not restarted";
  EXPECT_FALSE(b->IsInteractable());
  // This makes 0.55 s since the first show but only 0.3 s since the second. The slide was still
  // running at 0.35 s, so one restarted by the second request could not have arrived yet.
  StepSeconds(0.2);
  EXPECT_NEAR(b->node().LocalPosition().x, 420, 1e-3);
  EXPECT_TRUE(b->IsInteractable());
}

TEST_F(ButtonsTest, OnlyTheNextButtonPulsesEveryNineTenths) {
  NextPrevStepBtn* next = Button(BTN::NEXT, 1080, 420);
  NextPrevStepBtn* prev = Button(BTN::PREV, 1080, -420);
  for (auto* b : {next, prev}) {
    // Buttons start shown, so each is hidden first to make the following show a real one.
    b->ShowButton(false);
    b->ShowButton(true);
  }
  StepSeconds(0.5);
  struct Sample {
    double after;
    // Waits add up across the samples: 0.3 + 0.6 is one 0.9 s cycle, so the third and fourth
    // samples must repeat the first two.
    float scale;
  } samples[] = {{0.3, 1.05f}, {0.6, 0.9f}, {0.3, 1.05f}, {0.6, 0.9f}};
  for (const Sample& s : samples) {
    StepSeconds(s.after);
    EXPECT_NEAR(next->node().LocalScale().x, s.scale, 0.01);
    EXPECT_NEAR(prev->node().LocalScale().x, 1, 1e-4);
  }
  next->ShowButton(false);
  EXPECT_NEAR(next->node().LocalScale().x, 1, 1e-4);
  // Longer than two pulse cycles, so a pulse left running would have had time to start again.
  StepSeconds(2);
  EXPECT_NEAR(next->node().LocalScale().x, 1, 1e-4) << "no pulse once hidden";
}

TEST_F(ButtonsTest, TheBannerRisesFromBelowAndItsLampsAlternateWhileUp) {
  StepCompleted* banner = game->_stepCompleted.Get();
  // The heights expected below, -265 hidden and 250 raised, go with this size and a MoveY of 100.
  banner->node().SetSizeDelta({660, 300});
  ASSERT_EQ(aoa->MoveY, 100);
  int done = 0;
  banner->ShowStepCompleted(
      true, [&] { ++done; }, nullptr);
  EXPECT_NEAR(banner->node().AnchoredPosition().y, -265, 1e-3);
  StepSeconds(0.41);
  EXPECT_NEAR(banner->node().AnchoredPosition().y, 250, 1e-3);
  ASSERT_TRUE(banner->_frameAnim->GetNode()->ActiveSelf());
  auto* track = banner->_frameAnim->state()->GetCurrent(StepCompleted::kFrameTrack);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Name(), "start");
  // Two samples half a second apart; each lamp is compared with itself, so all of them must have
  // changed over.
  std::vector<bool> first, second;
  for (auto& l : banner->_listLight) first.push_back(l->IsOn());
  StepSeconds(0.5);
  for (auto& l : banner->_listLight) second.push_back(l->IsOn());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
  StepSeconds(1);
  EXPECT_EQ(banner->_frameAnim->state()->GetCurrent(StepCompleted::kFrameTrack)->Name(), "idle");
  EXPECT_EQ(done, 0) << "the follow-up waits for continue";
}

TEST_F(ButtonsTest, ContinueLowersOnceThenOpensTheNextStep) {
  StartAt(P::DRESS_TOP);
  StepCompleted* banner = game->_stepCompleted.Get();
  // The item frame and both buttons are put away first, so finding them back later is the work of
  // continue.
  game->ShowItemsFrame(false, nullptr, nullptr);
  game->ShowNextPrevBtn(false, false);
  StepSeconds(0.5);
  int done = 0;
  banner->ShowStepCompleted(
      true, [&] { ++done; }, nullptr);
  StepSeconds(0.5);
  banner->OnClickContinue();
  banner->OnClickContinue();  // a quick second tap
  StepSeconds(0.2);
  EXPECT_FALSE(game->IsItemsFrameShown());
  StepSeconds(0.25);
  EXPECT_NEAR(banner->node().AnchoredPosition().y, banner->HiddenY(), 1e-3);
  EXPECT_TRUE(game->IsItemsFrameShown());
  EXPECT_TRUE(game->_prevBtn->IsShow());
  StepSeconds(0.5);
  EXPECT_EQ(done, 1) << "the item frame's on-shown action, once";
  // An odd number of half seconds follows: lamps still swapping every 0.5 s would change three
  // times and end up in the other state.
  const int lampState = banner->_listLight[0]->IsOn();
  StepSeconds(1.5);
  EXPECT_EQ(banner->_listLight[0]->IsOn(), lampState) << "lamps stop once lowered";
  EXPECT_FALSE(banner->IsShowLight());
}

TEST_F(ButtonsTest, LoweringABannerThatIsDownLeavesItDown) {
  StepCompleted* banner = game->_stepCompleted.Get();
  int next = 0;
  banner->ShowStepCompleted(false, nullptr, [&] { ++next; });
  EXPECT_NEAR(banner->node().AnchoredPosition().y, banner->HiddenY(), 1e-3);
  // Looks every three frames rather than once at the end, so a brief rise and fall would be caught
  // too.
  for (int i = 0; i < 10; ++i) {
    Step(3);
    EXPECT_NEAR(banner->node().AnchoredPosition().y, banner->HiddenY(), 1e-3);
  }
  // The third argument runs even when there was nothing to lower, and only once.
  EXPECT_EQ(next, 1);
}

}  // namespace
