// Step flow and completion: one step per press, the stage events of the first doll, the
// interstitial switch, the completion events and the doll list.
#include "support/game/GameplaySupport.h"
#include "game/photos/Capture.h"

using namespace gameplay_test;
using namespace engine;

namespace {

class FlowTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Build();
  }
  // Chooses a free item the doll does not wear, so next is offered.
  void ChooseSomething() {
    const P step = UserData::CurrentProgress();
    const std::string worn = DataController::GetCurrentSkinName(step);
    for (auto& t : game->CurrentItems()) {
      if (t->GetItemName() != worn && !t->IsReward() && !t->IsDailyReward()) return t->OnClickItem();
    }
  }
  // Next, then whatever the screen asks for until the next step's panel is in.
  void Next() {
    game->OnClickNextStep();
    StepSeconds(1);
    if (game->_stepCompleted->IsUp()) {
      game->_stepCompleted->OnClickContinue();
      StepSeconds(1);
    }
  }
  int Count(const std::string& name) const {
    auto e = Events();
    return static_cast<int>(std::count(e.begin(), e.end(), name));
  }
};

TEST_F(FlowTest, TwoQuickNextPressesMoveOneStep) {
  StartAt(P::EYES);
  ChooseSomething();
  game->OnClickNextStep();
  game->OnClickNextStep();
  Step(5);
  game->OnClickNextStep();
  StepSeconds(1.5);
  EXPECT_EQ(UserData::CurrentProgress(), P::MOUTH);
  EXPECT_FALSE(game->IsClickedNextPrev());
  game->OnClickPrevStep();
  game->OnClickPrevStep();
  StepSeconds(1.5);
  EXPECT_EQ(UserData::CurrentProgress(), P::EYES);
  game->OnClickPrevStep();  // nothing before the first step
  EXPECT_FALSE(game->IsClickedNextPrev());
}

TEST_F(FlowTest, NextWaitsForAChoiceInANewStep) {
  StartAt(P::EYES);
  EXPECT_FALSE(game->_nextBtn->IsShow());
  ChooseSomething();
  EXPECT_TRUE(game->_nextBtn->IsShow());
  Next();
  EXPECT_EQ(UserData::CurrentProgress(), P::MOUTH);
  EXPECT_FALSE(game->_nextBtn->IsShow());
  EXPECT_TRUE(game->_prevBtn->IsShow());
}

TEST_F(FlowTest, StageEventsOfTheFirstDollComeOnceEachInOrder) {
  StartAt(P::EYES);
  const char* const stages[] = {"finish_head", "finish_body", "finish_limb", "finish_acc"};
  std::vector<std::string> seen;
  auto record = [&] {
    for (const auto& e : Events())
      for (const char* s : stages)
        if (e == s) seen.push_back(e);
  };
  // Forward through stage 0 into stage 1, back into stage 0, and forward again.
  for (int i = 0; i < 3; ++i) {
    ChooseSomething();
    Next();
  }
  ASSERT_EQ(UserData::CurrentProgress(), P::DRESS_TOP);
  game->OnClickPrevStep();
  StepSeconds(1.5);
  ASSERT_EQ(UserData::CurrentProgress(), P::HAIR);
  Next();
  ASSERT_EQ(UserData::CurrentProgress(), P::DRESS_TOP);
  while (UserData::CurrentProgress() != P::BACK_GROUND) {
    ChooseSomething();
    Next();
  }
  game->OnClickPrevStep();
  StepSeconds(1.5);
  Next();
  record();
  EXPECT_EQ(seen, std::vector<std::string>(std::begin(stages), std::end(stages)));
  EXPECT_EQ(UserData::FinishStepDoll00(), 4);
}

TEST_F(FlowTest, NextOnSocksOfTheFirstDollAllowsInterstitials) {
  struct Case {
    int doll;
    P step;
    bool allowed;
  } cases[] = {{0, P::SOCKS, true}, {0, P::SHOES, false}, {1, P::SOCKS, false}};
  for (const Case& c : cases) {
    UserData::SetIsStartShowInterAds(false);
    StartAt(c.step, c.doll);
    game->OnClickNextStep();
    EXPECT_EQ(UserData::IsStartShowInterAds(), c.allowed) << c.doll << " " << int(c.step);
    StepSeconds(2);
  }
}

TEST_F(FlowTest, TheCameraStepOpensTheCaptureAtItsHeight) {
  StartAt(P::BACK_GROUND);
  game->OnClickNextStep();
  StepSeconds(1.2);
  EXPECT_EQ(UserData::CurrentProgress(), P::CAMERA);
  EXPECT_TRUE(game->_capture->IsShown());
  EXPECT_NEAR(game->_dollHolder->LocalPosition().y, aoa->MoveY + game->CapturePosY(), 1e-3);
  EXPECT_FALSE(game->_nextBtn->IsShow());
  EXPECT_FALSE(game->_prevBtn->IsShow());
  EXPECT_TRUE(game->IsClickedNextPrev()) << "held until the next gameplay";
}

// The second doll's result opens on the caption: her first look "Before", then the player's "After".
TEST_F(FlowTest, TheSecondDollsResultShowsBeforeThenAfter) {
  StartAt(P::BACK_GROUND, 1);
  Text* caption = game->_beforeAfterText.Get();
  ASSERT_NE(caption, nullptr);
  game->ShowBattle(true);
  StepSeconds(0.6 + 1 + 0.4 + 0.1);  // the doll settles, the curtain closes and opens
  EXPECT_TRUE(caption->GetNode()->ActiveSelf());
  EXPECT_EQ(caption->text, "Before");
  StepSeconds(2.5);
  EXPECT_EQ(caption->text, "After");
  StepSeconds(2.7);
  EXPECT_FALSE(caption->GetNode()->ActiveSelf());
}

TEST_F(FlowTest, CompletionEventsAndTheNextDoll) {
  struct Case {
    int doll, completed;
    std::vector<std::string> events, attribution;
  } cases[] = {
      {0, 0, {"win_level_1", "finish_doll_0"}, {"completed_level_1"}},
      {25, 25, {"win_level_26"}, {}},
      {0, 3, {}, {}},
  };
  for (const Case& c : cases) {
    UserData::SetCurrentDollIndex(c.doll);
    UserData::SetDollCompletedCount(c.completed);
    const size_t events = Events().size(), attribution = Attribution().size();
    game->CompletedDoll();
    auto e = Events();
    auto a = Attribution();
    std::vector<std::string> shownA;
    for (size_t i = attribution; i < a.size(); ++i)
      if (a[i].rfind("completed_level_", 0) == 0) shownA.push_back(a[i]);
    EXPECT_EQ(std::vector<std::string>(e.begin() + static_cast<long>(events), e.end()), c.events) << c.doll;
    EXPECT_EQ(shownA, c.attribution) << c.doll;
    EXPECT_EQ(UserData::CurrentDollIndex(), c.doll + 1);
    EXPECT_EQ(UserData::CurrentProgress(), P::EYES);
  }
}

TEST_F(FlowTest, CompletingTheLastDollAppendsOne) {
  const int last = static_cast<int>(data->_currentData.ListCurrentDollData.size()) - 1;
  StartAt(P::BACK_GROUND, last);
  game->CompletedDoll();
  EXPECT_EQ(static_cast<int>(data->_currentData.ListCurrentDollData.size()), last + 2);
  EXPECT_EQ(UserData::CurrentDollIndex(), last + 1);
  EXPECT_EQ(UserData::CurrentDollSkinData(), data->_currentData.ListCurrentDollData.back().CurrentItemOnBody);
}

}  // namespace
