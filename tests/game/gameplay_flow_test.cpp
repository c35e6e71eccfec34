// Step flow and completion: one step per press, the stage events of the first doll, the
// interstitial switch, the completion events and the doll list.
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/Battle.h"
#include "game/photos/Capture.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/Rate.h"
#include "support/game/GameplaySupport.h"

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
  // The home screen is on; the start-up's own loading screen opens it once, so tests hide it first.
  bool HomeShown() const { return uiManager->Home() && uiManager->Home()->GetNode()->ActiveSelf(); }
  void HideHome() {
    if (uiManager->Home()) uiManager->Home()->GetNode()->SetActive(false);
  }
  // Ends the start-up's loading screen so that its home screen comes now, not in the middle.
  void SettleStartUp() {
    UserData::SetIsSkipHome(false);  // a player past the face wash
    if (Loading* loading = uiManager->_loading.Get()) loading->DoneLoading();
    StepSeconds(2);
    HideHome();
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

// The first doll's result: the curtain closes, opens on her first look with "Before", then the
// player's outfit comes back with "After", and the battle follows.
TEST_F(FlowTest, CompletingTheFirstDollPlaysTheBeforeAndAfterShow) {
  StartAt(P::EARRING, 0);
  Text* caption = game->_beforeAfterText.Get();
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(uiManager->Curtain(), nullptr);
  const std::vector<std::string> finished = game->_doll->GetDollData();
  const std::string firstLook = data->GetDefaultSkin(data->FakeData(0).DefaultDollId);
  ASSERT_NE(DataController::ConvertListToStringSkinData(finished), firstLook);
  game->CompletedDoll();
  game->ShowBattle(true);
  StepSeconds(0.6 + 0.5);  // the doll settles, the curtain closes
  EXPECT_TRUE(uiManager->Curtain()->GetNode()->ActiveSelf());
  EXPECT_FALSE(caption->GetNode()->ActiveSelf());
  EXPECT_TRUE(game->IsBeforeAfterRunning());
  StepSeconds(0.5 + 0.4 + 0.1);
  EXPECT_TRUE(caption->GetNode()->ActiveSelf());
  EXPECT_EQ(caption->text, "Before");
  const std::string before = DataController::ConvertListToStringSkinData(game->_doll->GetDollData());
  EXPECT_EQ(before.substr(0, 6), firstLook.substr(0, 6)) << "eyes, mouth and hair of her first look";
  EXPECT_EQ(game->_doll->GetDollData()[static_cast<size_t>(Configs::ITEM_TYPE::DRESS)],
            DataController::GetSkinLink(Configs::ITEM_TYPE::DRESS, "dressdirty"));
  EXPECT_FALSE(game->_battle->IsShown());
  StepSeconds(2.5);
  EXPECT_EQ(caption->text, "After");
  EXPECT_EQ(game->_doll->GetDollData(), finished);
  StepSeconds(2.7);
  EXPECT_FALSE(caption->GetNode()->ActiveSelf());
  EXPECT_TRUE(game->_battle->IsShown());
  EXPECT_FALSE(game->IsBeforeAfterRunning());
  EXPECT_EQ(game->_doll->GetDollData(), finished);
}

// Home at any moment after the photo: nothing of the way to the battle opens later behind it.
TEST_F(FlowTest, HomeStopsTheWayToTheBattle) {
  SettleStartUp();
  struct Case {
    const char* phase;
    int doll;       // the index after the photo; 1 plays the before-and-after show
    double after;   // seconds after the photo's hand-over to the battle
    bool toCamera;  // home while the doll moves to the photo height instead
  } cases[] = {
      {"doll moving to the photo", 3, 0.5, true},   {"doll moving to the battle", 3, 0.3, false},
      {"curtain closed", 1, 0.6 + 0.5, false},      {"before", 1, 0.6 + 1 + 0.4 + 1, false},
      {"after", 1, 0.6 + 1 + 0.4 + 2.5 + 1, false}, {"battle", 3, 0.6 + 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    StartAt(P::EARRING, c.doll - 1);
    UserData::SetCurrentProgress(P::BACK_GROUND);
    HideHome();
    const std::vector<std::string> finished = game->_doll->GetDollData();
    if (c.toCamera) {
      game->OnClickNextStep();
    } else {
      game->CompletedDoll();
      game->ShowBattle(true);
    }
    StepSeconds(c.after);
    game->OnClickBackHome();
    StepSeconds(1);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(game->IsIngame);
    StepSeconds(10);
    EXPECT_FALSE(game->_battle->IsShown());
    EXPECT_FALSE(game->_capture->IsShown());
    EXPECT_FALSE(game->IsBeforeAfterRunning());
    EXPECT_FALSE(game->_beforeAfterText->GetNode()->ActiveSelf());
    EXPECT_FALSE(uiManager->Curtain()->GetNode()->ActiveSelf());
    EXPECT_EQ(game->_doll->GetDollData(), finished) << "the finished outfit, not the show's first look";
    EXPECT_EQ(game->_doll->GetNode()->Parent(), game->_dollHolder.Get()) << "the battle gave the doll back";
  }
}

// The rating offer after the battle, from its Next (DoneGame) or from the home button; its
// follow-up continues to the next doll or home, and once answered it never comes back.
TEST_F(FlowTest, TheRatingOfferAfterTheBattle) {
  SettleStartUp();
  struct Case {
    const char* name;
    int location, popup;  // remote "rating_location", "rating_popup"
    bool showed;          // answered before
    bool home, battle;    // the home button instead of Next; the battle on screen
    bool offered;
  } cases[] = {
      {"next at the rating doll", 2, 1, false, false, true, true},
      {"next at another doll", 3, 1, false, false, true, false},
      {"next with the switch off", 2, 0, false, false, true, false},
      {"next once answered", 2, 1, true, false, true, false},
      {"home from the battle", 2, 1, false, true, true, true},
      {"home from the dressing", 2, 1, false, true, false, false},
      {"home from the battle once answered", 2, 1, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::SetInt("rating_location", c.location);
    engine::PlayerPrefs::SetInt("rating_popup", c.popup);
    UserData::SetIsShowedRate(c.showed);
    if (Rate* rate = uiManager->CurrentRate()) rate->GetNode()->SetActive(false);
    HideHome();
    if (c.battle) {
      StartAt(P::BACK_GROUND, 1);
      game->CompletedDoll();  // now at doll 2
      game->ShowBattle(true);
      StepSeconds(1);
      ASSERT_TRUE(game->_battle->IsShown());
    } else {
      StartAt(P::EYES, 2);
    }
    c.home ? game->OnClickBackHome() : game->DoneGame();
    StepSeconds(1);
    Rate* rate = uiManager->CurrentRate();
    const bool offered = rate && rate->GetNode()->ActiveSelf();
    EXPECT_EQ(offered, c.offered);
    if (offered) {
      EXPECT_TRUE(game->_battle->IsShown()) << "the follow-up waits for an answer";
      EXPECT_FALSE(HomeShown());
      rate->SetStar(3, true);
      StepSeconds(1);
      EXPECT_TRUE(UserData::IsShowedRate());
    }
    EXPECT_FALSE(game->_battle->IsShown());
    EXPECT_EQ(HomeShown(), c.home);
    if (c.home) {
      EXPECT_FALSE(game->IsIngame);
    } else {
      EXPECT_EQ(UserData::CurrentProgress(), P::EYES);
      EXPECT_TRUE(game->IsItemsFrameShown()) << "the next doll's gameplay";
    }
  }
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
