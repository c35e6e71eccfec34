// A player's week begins: claim day 1 from home, launch again a day later, claim two days after
// a rewarded ad, then dress the doll in one of the gifts.
#include "game/data/DataController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "support/game/DailyRewardSupport.h"

using namespace engine;
using namespace daily_test;
using P = Configs::PROGRESS_TYPE;

namespace {

const std::string kGameplay = "GameManager/Canvas/GamePlay/GamePlay/";

class DailyRewardScenario : public DailyRewardTest {
 protected:
  // Taps the first free tile the doll does not wear and moves on to the next step.
  bool DressAndGoOn(GameController& gc) {
    const std::string worn = DataController::GetCurrentSkinName(UserData::CurrentProgress());
    for (auto& ref : gc.CurrentItems()) {
      Item* t = ref.Get();
      if (!t || t->GetItemName() == worn || t->IsReward() || t->IsDailyReward()) continue;
      game.TapAt(game.ScreenPointOf(*t->GetNode()));
      game.AdvanceSeconds(1);
      if (!game.Tap(kGameplay + "StepButtons/NextBtn")) return false;
      game.AdvanceSeconds(1.2);
      return true;
    }
    return false;
  }
};

TEST_F(DailyRewardScenario, ClaimTodayTwoMoreTomorrowAndWearAGift) {
  const Player player{.completed = 1, .current = 1, .startCount = 1};
  Home* home = Open(player);
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->_redDot->ActiveSelf());
  ASSERT_TRUE(Tap("Content/DailyRewardButton"));
  game.AdvanceSeconds(0.5);
  ASSERT_TRUE(TapPopup("ClaimButton"));
  game.AdvanceSeconds(1);
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
  EXPECT_FALSE(UIManager::Instance()->CurrentDailyReward()->GetNode()->ActiveSelf());
  EXPECT_FALSE(home->_redDot->ActiveSelf());

  ASSERT_TRUE(game.Restart(std::chrono::hours(24)));
  home = OpenHome(game, player);
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->_redDot->ActiveSelf()) << "a day later the next gift waits";
  ASSERT_TRUE(WaitForRewarded());
  ASSERT_TRUE(Tap("Content/DailyRewardButton"));
  game.AdvanceSeconds(0.5);
  DailyReward* popup = UIManager::Instance()->CurrentDailyReward();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Tiles(*popup), "ToCCCCC");
  ASSERT_TRUE(TapPopup("ClaimX2Button"));
  WatchAndClose();
  game.AdvanceSeconds(1);
  EXPECT_EQ(UserData::DailyRewardCount(), 3);
  EXPECT_FALSE(popup->GetNode()->ActiveSelf());
  EXPECT_FALSE(home->_redDot->ActiveSelf());

  // Into the dress-up screen, through eyes and mouth to the hair, where the first day's gift is
  // now free to wear.
  ASSERT_TRUE(Tap("Content/PlayButton"));
  game.AdvanceSeconds(2.5);
  GameController* gc = GameController::Instance();
  ASSERT_TRUE(gc && gc->IsIngame);
  for (P step : {P::EYES, P::MOUTH}) {
    ASSERT_EQ(UserData::CurrentProgress(), step);
    ASSERT_TRUE(DressAndGoOn(*gc)) << int(step);
  }
  ASSERT_EQ(UserData::CurrentProgress(), P::HAIR);
  Item* gift = nullptr;
  for (auto& t : gc->CurrentItems())
    if (t && t->GetItemName() == "hair11") gift = t.Get();
  ASSERT_TRUE(gift);
  EXPECT_FALSE(gift->IsDailyReward());
  game.TapAt(game.ScreenPointOf(*gift->GetNode()));
  game.AdvanceSeconds(1);
  EXPECT_EQ(DataController::GetCurrentSkinName(P::HAIR), "hair11");
  EXPECT_TRUE(gift->IsMarked());
  Shot("daily_reward_gift_worn.png");
}

}  // namespace
