// The daily-reward popup: tiles and buttons by claim count and stored time (the clock moved
// forward or back, an unreadable time), a claim, claim x2 with and without an ad, two quick taps.
#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "game/data/DataController.h"
#include "support/game/DailyRewardSupport.h"

using namespace engine;
using namespace daily_test;
using std::chrono::hours;
using std::chrono::seconds;

namespace {

using P = Configs::PROGRESS_TYPE;

// Each day's gifts as the shipped popup hands them out.
const std::vector<std::vector<std::string>> kGifts = {{"hair11"},
                                                      {"dress04", "shoes10"},
                                                      {"ha01"},
                                                      {"top02", "bottom06"},
                                                      {"coat05", "earring05"},
                                                      {"accessory05", "hand05"},
                                                      {"hair08", "eyes09", "dress02", "socks05"}};

// A gift counts as locked while the daily-reward data still lists it under the step its name
// converts to. After a claim the same question comes back false, which is how the tests below see
// an unlock.
bool Locked(const std::string& name) {
  return DataController::Instance()->IsDailyReward(DataController::ConvertItemNameToProgressType(name), name);
}

// Each row writes a count and a time straight into the user data and shows the popup, so a state
// such as day 4 needs no earlier claims. Showing it may also rewrite the stored time: one more
// than a day ahead comes back to exactly a day ahead, an unreadable one becomes now, and an empty
// or past one stays as it was.
TEST_F(DailyRewardTest, TheTilesAndButtonsFollowTheCountAndTheClock) {
  ASSERT_TRUE(Open({.completed = 1, .current = 1, .startCount = 1}));
  // Both strings are made once, before the loop, and still have to match in the last row. That
  // works only because the wall clock stands still while frames advance; tests that want time to
  // pass move it themselves.
  const std::string now = At(seconds(0)), dayAhead = At(hours(24));
  struct Case {
    const char* name;
    int count;
    std::string time;
    // One letter per day: T for a day below the count, o for the day that can be claimed now, C
    // for the rest. Count 3 with a time one second past gives TTToCCC; the same count with a
    // future time would have no o.
    const char* tiles;
    bool buttons;
    std::string storedAfter;
    const char* logged;  // a line the set-up writes, or none
  } cases[] = {
      {"first open ever", 0, "", "oCCCCCC", true, "", nullptr},
      {"day 1 just claimed", 1, dayAhead, "TCCCCCC", false, dayAhead, nullptr},
      {"24 hours after the claim", 1, now, "ToCCCCC", true, now, nullptr},
      {"day 4 waiting", 3, At(-seconds(1)), "TTToCCC", true, At(-seconds(1)), nullptr},
      {"clock moved forward three days", 2, At(-hours(72)), "TToCCCC", true, At(-hours(72)), nullptr},
      {"clock turned back three days", 2, At(hours(72)), "TTCCCCC", false, dayAhead, "more than a day ahead"},
      {"a day and a second ahead", 2, At(hours(24) + seconds(1)), "TTCCCCC", false, dayAhead, "more than a day ahead"},
      {"unreadable time", 2, "24.12.2026 10:00:00", "TToCCCC", true, now, "String is not a time value"},
      {"unreadable before any claim", 0, "soon", "oCCCCCC", true, now, "String is not a time value"},
      {"all seven claimed", 7, At(-hours(1)), "TTTTTTT", false, At(-hours(1)), nullptr},
      {"eight after a double claim", 8, At(-hours(1)), "TTTTTTT", false, At(-hours(1)), nullptr},
  };
  DailyReward* first = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::SetDailyRewardCount(c.count);
    UserData::SetDailyRewardTime(c.time);
    // Two rows expect the same line for each kind of repair, so the log already holds matches from
    // earlier rows. Taking the count before the popup is shown lets the check below demand exactly
    // one new line.
    int logged = c.logged ? Count(c.logged) : 0;
    DailyReward* popup = Show();
    ASSERT_TRUE(popup);
    if (!first) first = popup;
    EXPECT_EQ(popup, first) << "made once, shown again";
    EXPECT_EQ(Tiles(*popup), c.tiles);
    EXPECT_EQ(ButtonsShown(*popup), c.buttons);
    EXPECT_EQ(popup->_canReceive, c.buttons);
    EXPECT_EQ(UserData::DailyRewardTime(), c.storedAfter);
    if (c.logged) {
      EXPECT_EQ(Count(c.logged) - logged, 1);
    }
    popup->OnClickClose();
    // Gives the closing popup time to finish before the next row shows the same object again.
    game.AdvanceSeconds(0.5);
  }
  // Three claimed days and a time two hours past leave the fourth tile open for the picture.
  UserData::SetDailyRewardCount(3);
  UserData::SetDailyRewardTime(At(-hours(2)));
  ASSERT_TRUE(Show());
  Shot("daily_reward_day4.png");
}

TEST_F(DailyRewardTest, TilesShowTheirDayTheirGiftsAndIconsFittedToTheirBox) {
  ASSERT_TRUE(Open({.completed = 1, .current = 1, .startCount = 1}));
  DailyReward* popup = Show();
  ASSERT_TRUE(popup);
  // A path that names no node would lose a reference without a crash: look for the warnings.
  EXPECT_EQ(Count("template \"UI/Popups/DailyReward"), 0);
  ASSERT_EQ(popup->_listBtn.size(), 2u);
  // The loop below indexes the tiles by day, so a wrong number of them has to stop the test here.
  ASSERT_EQ(popup->_listDailyRewardItems.size(), kGifts.size());
  // Every item that waits for the daily reward is some day's gift, and each step finds its own.
  std::multiset<std::string> waiting, handedOut;
  // The catalogue's waiting items and the popup's gifts are gathered separately and compared as
  // multisets. A gift missing on either side, or listed twice on one of them, makes the two
  // differ.
  const CatalogueData& daily = DataController::Instance()->GetDefaultData().DefaultDailyRewardData;
  for (int list = 0; list < CatalogueData::kListCount; ++list) {
    for (auto& item : daily.ListAt(list)) {
      waiting.insert(item.ItemName);
      // The list's index has to equal the number of the step that the name converts to, because
      // Locked finds an item through that conversion.
      EXPECT_EQ(static_cast<int>(DataController::ConvertItemNameToProgressType(item.ItemName)), list) << item.ItemName;
    }
  }
  for (auto& day : kGifts) handedOut.insert(day.begin(), day.end());
  EXPECT_EQ(waiting, handedOut);
  // Days count from zero in the data and from one on the label, so index 0 reads "Day 1".
  for (size_t d = 0; d < kGifts.size(); ++d) {
    SCOPED_TRACE(d);
    DailyRewardItem* tile = popup->_listDailyRewardItems[d].Get();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->_day, static_cast<int>(d));
    EXPECT_EQ(tile->_dayText->text, "Day " + std::to_string(d + 1));
    std::vector<std::string> names;
    for (auto& gift : tile->GetListGift()) names.push_back(DailyRewardItem::GiftName(*gift));
    EXPECT_EQ(names, kGifts[d]);
    ASSERT_TRUE(tile->_tick && tile->_mask && tile->_icon && tile->_dayText);
    auto pictures = tile->GetNode()->GetComponentsInChildren<Image>();
    for (auto& gift : tile->GetListGift()) {
      // Compares the sprite each picture holds with the gift itself. Exactly one match means the
      // gift is neither left out nor drawn twice.
      auto shown = std::count_if(pictures.begin(), pictures.end(), [&](Image* i) { return i->sprite == gift; });
      EXPECT_EQ(shown, 1) << DailyRewardItem::GiftName(*gift) << " has its picture on the tile";
    }
    for (auto& name : names) EXPECT_TRUE(Locked(name)) << name << " waits in the daily reward";
    Vec2 icon = tile->_icon->node().Size();
    EXPECT_EQ(tile->_icon->sprite, popup->_listIconDaySprite[d]);
    // On the first six days the longer side of the icon fills the box, whichever side that is; the
    // seventh is checked against a fixed size instead.
    if (d < 6)
      EXPECT_FLOAT_EQ(std::max(icon.x, icon.y), DailyRewardItem::kIconBox);
    else
      EXPECT_EQ(icon, Vec2(200, 155)) << "the last day keeps its own size";
  }
  Shot("daily_reward_day1.png");
}

// Claim on day 1: its gift is unlocked and saved, the next time is a day ahead, the tiles and
// the home button change at once and the popup closes 0.4 s later. A second tap before the close
// finds nothing to claim.
TEST_F(DailyRewardTest, AClaimUnlocksTheDayAndClosesShortlyAfter) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  ASSERT_TRUE(home->_redDot->ActiveSelf());
  ASSERT_TRUE(Tap("Content/DailyRewardButton"));
  game.AdvanceSeconds(0.5);
  DailyReward* popup = UIManager::Instance()->CurrentDailyReward();
  ASSERT_TRUE(popup && popup->GetNode()->ActiveSelf());
  // Taken before the tap so that only lines from this claim are counted. Day 1 has a single gift,
  // so one new line is right and a second payout would add more.
  const int gifts = Count("Receive gift: ");
  ASSERT_TRUE(TapPopup("ClaimButton"));
  // Calls the handler directly because the first claim has already hidden the buttons. The count
  // must stay at 1 even when the call gets through.
  popup->OnClickClaim();  // the second tap of a quick double tap
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
  EXPECT_EQ(Count("Receive gift: ") - gifts, 1);
  EXPECT_EQ(Count("Receive gift: hair11"), 1);
  EXPECT_EQ(Count("Unlock daily reward: HAIR === hair11"), 1);
  EXPECT_FALSE(Locked("hair11"));
  EXPECT_TRUE(Locked("dress04"));
  EXPECT_EQ(UserData::DailyRewardTime(), At(hours(24)));
  EXPECT_EQ(Tiles(*popup), "TCCCCCC");
  EXPECT_FALSE(ButtonsShown(*popup));
  EXPECT_FALSE(home->_redDot->ActiveSelf());
  EXPECT_FALSE(home->DailyRewardPulsing());
  EXPECT_TRUE(home->_dailyRewardBtn->ActiveSelf());
  // The two waits stand on either side of the 0.4 s delay: at 0.35 s clicks are still allowed, at
  // 0.45 s the hide has taken the click lock. The popup node stays active until that hide ends,
  // hence the third wait.
  game.AdvanceSeconds(0.35);
  EXPECT_TRUE(popup->_isAllowClick) << "not yet closing 0.35 s after the claim";
  game.AdvanceSeconds(0.1);
  EXPECT_FALSE(popup->_isAllowClick) << "closing by 0.45 s";
  EXPECT_TRUE(popup->GetNode()->ActiveSelf());
  game.AdvanceSeconds(0.4);
  EXPECT_FALSE(popup->GetNode()->ActiveSelf());

  // The unlock is in the player's file, not only in memory.
  ASSERT_TRUE(game.Restart());
  // The harness has restarted the game, so the home and popup pointers from before must not be
  // used again.
  ASSERT_TRUE(OpenHome(game, {.completed = 1, .current = 1, .startCount = 1}));
  EXPECT_FALSE(Locked("hair11"));
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
}

// Claim x2 after a watched ad takes two days and hands out every claimed day's gifts again.
TEST_F(DailyRewardTest, ClaimX2TakesTwoDaysAfterTheAd) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  struct Case {
    int count;
    int after;
    const char* tiles;
    // Gifts are handed out for all days up to the new count, not just the two new ones. Reaching
    // day 4 gives 1 + 2 + 1 + 2 = 6 lines; past day 7 it is 1 + 2 + 1 + 2 + 2 + 2 + 4 = 14.
    int giftLines;
    bool homeButton;
  } cases[] = {
      {2, 4, "TTTTCCC", 6, true},
      {6, 8, "TTTTTTT", 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    UserData::SetDailyRewardCount(c.count);
    UserData::SetDailyRewardTime(At(-seconds(1)));
    // The count and time were written directly to the user data, so the home button is refreshed
    // by hand before its state is relied on.
    home->SetDailyRewardBtn();
    // The x2 button pays out only through an ad, so one has to be loaded before the tap.
    ASSERT_TRUE(WaitForRewarded());
    DailyReward* popup = Show();
    ASSERT_TRUE(popup);
    const int gifts = Count("Receive gift: ");
    ASSERT_TRUE(TapPopup("ClaimX2Button"));
    ASSERT_TRUE(Mediation().Screen().Showing());
    EXPECT_EQ(UserData::DailyRewardCount(), c.count) << "nothing before the ad has paid out";
    WatchAndClose();
    // The count goes up by two without being capped: 6 becomes 8 although there are seven days.
    // Readers of the count must therefore treat anything from 7 up as finished.
    EXPECT_EQ(UserData::DailyRewardCount(), c.after);
    EXPECT_EQ(Count("Receive gift: ") - gifts, c.giftLines);
    // Days below the new count are free and the others still locked. With 4 stored, indices 0 to 3
    // are free; with 8 none is locked. Days 1 and 2 were never claimed in this test, and are free
    // only because the payout starts again from day 1.
    for (int d = 0; d < 7; ++d) {
      for (auto& name : kGifts[d]) EXPECT_EQ(Locked(name), d >= c.after) << name;
    }
    EXPECT_EQ(Tiles(*popup), c.tiles);
    EXPECT_FALSE(ButtonsShown(*popup));
    EXPECT_EQ(home->_dailyRewardBtn->ActiveSelf(), c.homeButton);
    game.AdvanceSeconds(1);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
  }
  Shot("daily_reward_home_after_last_day.png");
  // After the first case's claim, the next gift is day 5, a day later.
  UserData::SetDailyRewardCount(4);
  // The stored time and the clock move by the same 24 hours, so the gift is due at this very
  // second. An equal time already counts as due.
  UserData::SetDailyRewardTime(At(hours(24)));
  WallClock::Advance(hours(24));
  DailyReward* popup = Show();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Tiles(*popup), "TTTToCC");
  EXPECT_TRUE(ButtonsShown(*popup));
}

class DailyRewardNoAds : public DailyRewardTest {
 protected:
  // With a fill rate of zero no ad request is answered, so the rewarded ad never becomes ready.
  double FillRate() const override { return 0; }
};

TEST_F(DailyRewardNoAds, ClaimX2WithoutAnAdChangesNothing) {
  ASSERT_TRUE(Open({.completed = 1, .current = 1, .startCount = 1}));
  UserData::SetDailyRewardCount(2);
  // Kept in a variable so the check after the tap can show that the stored time was not pushed a
  // day ahead.
  const std::string due = At(-seconds(1));
  UserData::SetDailyRewardTime(due);
  game.AdvanceSeconds(1);  // the load has failed
  DailyReward* popup = Show();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(TapPopup("ClaimX2Button"));
  game.AdvanceFrames(2);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"No Ads Available!"});
  EXPECT_EQ(UserData::DailyRewardCount(), 2);
  EXPECT_EQ(UserData::DailyRewardTime(), due);
  EXPECT_TRUE(Locked("ha01"));
  EXPECT_TRUE(ButtonsShown(*popup));
  EXPECT_TRUE(popup->GetNode()->ActiveSelf());
}

// Works on the clock's repair function alone, with a fixed now of 23 December 2026, 09:00, and no
// running game. A time 400 days ahead comes back as 24 December, 09:00, while one 30 days past is
// kept, since it locks nothing. Hour 25 makes a time unreadable, which yields now.
TEST(DailyRewardClockRepair, MendsOnlyWhatWouldLockThePlayerOut) {
  const auto now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + hours(9);
  auto at = [&](auto d) { return DailyRewardClock::Format(now + d); };
  struct Case {
    std::string stored, repaired;
  } cases[] = {
      {"", ""},
      {at(hours(0)), at(hours(0))},
      {at(hours(24)), at(hours(24))},
      {at(hours(24) + seconds(1)), at(hours(24))},
      {at(hours(24 * 400)), at(hours(24))},
      {at(-hours(24 * 30)), at(-hours(24 * 30))},
      {"12/24/2026 25:00:00", at(hours(0))},
      {"not a time", at(hours(0))},
  };
  for (auto& c : cases) EXPECT_EQ(DailyRewardClock::Repair(c.stored, now), c.repaired) << c.stored;
}

}  // namespace
