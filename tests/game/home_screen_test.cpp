/*
 * Drives the home screen through simulated taps and time, and compares what the player sees with
 * what is stored. Each fixture test opens home from a Player state, taps nodes by path, advances
 * the clock past the running animation and then reads nodes, UserData and counts of logged text.
 * Preferences and progress live in static UserData and outlast a screen, so a test sets the ones
 * it depends on, and restarts the game before it opens home a second time. One test without the
 * fixture checks the date text that the daily reward stores.
 */
#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GameController.h"
#include "game/ui/DailyReward.h"
#include "game/ui/DailyRewardClock.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Transition.h"
#include "game/ui/Warning.h"
#include "support/game/HomeSupport.h"

using namespace engine;
using namespace home_test;
using P = Configs::PROGRESS_TYPE;

namespace {

const std::string kPopups = "GameManager/Canvas/PopupParent/";
// Saved as doll 1's outfit to make it differ from its designer's, which is what brings up the
// warning on play.
const std::string kDressed = "0101010001000100010000000100";

class HomeScreen : public HomeTest {
 protected:
  // Together with InGame this marks the swap: home goes and the game starts in the same frame,
  // behind the cover.
  bool HomeAlive() const { return UIManager::Instance()->Home() != nullptr; }
  bool InGame() const { return GameController::Instance()->IsIngame; }
};

// Every way play can go, with what is stored once the cover is in. The doll in progress carries on
// where it was; an earlier doll starts again at the eyes in its saved outfit.
TEST_F(HomeScreen, PlayPathsStoreTheDollAndStartTheGameBehindTheCover) {
  // None means that no warning may appear at all, which is a different expectation from a warning
  // that is denied.
  enum class Answer { None, Accept, Deny };
  struct Case {
    const char* name;
    // Counts back from index 2: one tap chooses doll 1, two taps choose doll 0.
    int prevTaps;  // arrows back from the doll in progress
    bool dressed;  // the chosen doll's saved outfit differs from its designer's
    Answer answer;
    bool plays;
    int index;
    P progress;
  } cases[] = {
      {"doll in progress", 0, false, Answer::None, true, 2, P::SHOES},
      {"earlier plain doll", 2, false, Answer::None, true, 0, P::EYES},
      {"earlier dressed doll, accepted", 1, true, Answer::Accept, true, 1, P::EYES},
      {"earlier dressed doll, denied", 1, true, Answer::Deny, false, 2, P::SHOES},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The address tells the first case apart, so the loop has to take its cases by reference.
    // Later cases restart because the one before may have left home for the game.
    if (&c != &cases[0]) {
      ASSERT_TRUE(game.Restart());
      lines.clear();
    }
    // Two finished dolls, 0 and 1, with doll 2 in progress.
    Player p{.completed = 2, .current = 2, .startCount = 2};
    if (c.dressed) p.skins = {{1, kDressed}};
    Home* home = Open(p);
    ASSERT_TRUE(home);
    // SHOES differs from the EYES that an earlier doll starts at, so resuming and starting over
    // can't be mistaken for each other.
    UserData::SetCurrentProgress(P::SHOES);
    // Read before play, since choosing an earlier doll replaces the current outfit.
    const std::string progressSkin = UserData::CurrentDollSkinData();
    // Taken while home is open and so includes its own subscription: leaving must lower the count
    // by exactly one, and a denied warning must leave it unchanged.
    size_t subscribers = GameManager::Instance()->SettingCallback.Count();
    for (int i = 0; i < c.prevTaps; ++i) {
      ASSERT_TRUE(Tap("Content/Stage/PrevArrow"));
      // Lets the row finish sliding before the next arrow or the play button is pressed.
      game.AdvanceSeconds(0.4);
    }
    ASSERT_TRUE(Tap("Content/PlayButton"));
    ASSERT_TRUE(Tap("Content/PlayButton")) << "a second press starts nothing";
    game.AdvanceSeconds(0.5);  // the warning's scale-in holds its buttons until it ends
    Warning* warning = UIManager::Instance()->CurrentWarning();
    // A popup that was closed can still exist, hidden, so the pointer alone doesn't prove that the
    // player is being asked.
    bool asked = warning && warning->GetNode()->ActiveSelf();
    EXPECT_EQ(asked, c.answer != Answer::None);
    if (asked) {
      EXPECT_EQ(warning->_contentText->text, "Continue will edit this doll.\n Do you wish to?");
      ASSERT_TRUE(game.Tap(
          kPopups + (c.answer == Answer::Accept ? "Warning/Panel/ConfirmButton" : "Warning/Panel/CancelButton")));
    }
    // Until the cover is in, nothing is stored and the screen stays; then both at once.
    Node* cover = GameManager::Instance()->TransitionEffect()->_slider.Get();
    // Ends at the frame in which home disappears. After a denial home stays, so all 180 frames run
    // and show that nothing is stored late.
    for (int frame = 0; frame < 180 && HomeAlive(); ++frame) {
      EXPECT_EQ(UserData::CurrentDollIndex(), 2);
      EXPECT_EQ(UserData::CurrentProgress(), P::SHOES);
      EXPECT_FALSE(InGame());
      game.AdvanceFrames(1);
    }
    EXPECT_EQ(HomeAlive(), !c.plays);
    if (c.plays) {
      EXPECT_NEAR(cover->AnchoredPosition().x, 0, 1) << "the screen changed behind the cover";
    }
    EXPECT_EQ(InGame(), c.plays);
    EXPECT_EQ(UserData::CurrentDollIndex(), c.index);
    EXPECT_EQ(UserData::CurrentProgress(), c.progress);
    if (c.plays) {
      std::string saved = DataController::Instance()->FakeData(c.index).CurrentItemOnBody;
      // The doll in progress keeps the outfit it had before play; an earlier doll takes the one
      // saved in its own record.
      EXPECT_EQ(UserData::CurrentDollSkinData(), c.index == 2 ? progressSkin : saved);
      EXPECT_EQ(GameManager::Instance()->SettingCallback.Count(), subscribers - 1) << "unsubscribed";
    } else {
      EXPECT_FALSE(home->IsClickedPlay()) << "deny gives play back";
      EXPECT_EQ(GameManager::Instance()->SettingCallback.Count(), subscribers);
    }
  }
}

TEST_F(HomeScreen, PlayOnTheSilhouettePagesBackThenPlaysTheDollInProgress) {
  Home* home = Open({.completed = 2, .current = 2, .startCount = 2});
  ASSERT_TRUE(home);
  ASSERT_TRUE(Tap("Content/Stage/NextArrow"));
  game.AdvanceSeconds(0.6);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  // Pages count from 1 and doll indices from 0: two finished dolls, the one in progress and the
  // silhouette make page 4 the last, so the next arrow is hidden there.
  EXPECT_EQ(row->CurrentPage(), 4);
  EXPECT_FALSE(game.Find(kHome + "Content/Stage/NextArrow")->ActiveSelf());
  Shot("home_silhouette_page.png");
  ASSERT_TRUE(Tap("Content/PlayButton"));
  // The page number changes on the press itself, while the row is still sliding back. Page 3 is
  // doll index 2.
  EXPECT_EQ(row->CurrentPage(), 3);
  EXPECT_EQ(home->_tempCurrentDollIndex, 2);
  // Brackets the swap: 1.5 s after the press home must still be there, and at 1.7 s it must be
  // gone.
  game.AdvanceSeconds(0.6 + 0.9);  // the page-back wait, then most of the cover
  EXPECT_TRUE(HomeAlive());
  game.AdvanceSeconds(0.2);
  EXPECT_FALSE(HomeAlive());
  EXPECT_TRUE(InGame());
  EXPECT_EQ(UserData::CurrentDollIndex(), 2);
}

// The panel opens from its button and closes on any press outside the settings controls; its own
// switches and a press while it moves leave it as it is.
TEST_F(HomeScreen, ALivelyButSettledHomeIsNotLaidOutAgain) {
  Home* home = Open({.completed = 3, .current = 3, .startCount = 3});
  ASSERT_TRUE(home);
  // Opening the screen does lay it out, so the count is taken only after that has settled.
  game.AdvanceSeconds(2);
  // The doll sways, the play button breathes and the hand points: none of it moves a layout.
  const uint64_t rebuilds = LayoutRebuilder::CanvasRebuilds();
  game.AdvanceSeconds(1);
  EXPECT_EQ(LayoutRebuilder::CanvasRebuilds(), rebuilds);
  ASSERT_TRUE(Tap("Content/SettingButton"));
  game.AdvanceSeconds(0.4);
  // Shows that the counter does move, without which the equality above would prove nothing.
  EXPECT_GT(LayoutRebuilder::CanvasRebuilds(), rebuilds) << "the panel opening does";
}

TEST_F(HomeScreen, SettingsPanelClosesOnAPressOutsideOnly) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  Node* panel = home->_settingsPanel->_layoutSetting.Get();
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_TRUE(Tap("Content/SettingButton"));
  // If this press counted, it would close the panel again and the open state checked below would
  // fail.
  ASSERT_TRUE(Tap("Content/SettingButton")) << "while it moves";
  game.AdvanceSeconds(0.4);
  EXPECT_TRUE(home->SettingState());
  EXPECT_NEAR(panel->LocalPosition().y, 0, 0.01);
  Shot("home_settings_open.png");
  struct Press {
    const char* where;
    bool open;
  } presses[] = {{"Content/SettingDrop/Panel/Music", true},
                 {"Content/SettingDrop/Panel/Music", true},  // back on
                 {"", true},                                 // the panel's rim above its first switch
                 {"Content/Logo", false}};
  Node* music = game.Find(kHome + "Content/SettingDrop/Panel/Music");
  for (auto& p : presses) {
    // An empty path stands for a press aimed by screen position, offset from the Music switch.
    if (*p.where)
      ASSERT_TRUE(Tap(p.where));
    else
      game.TapAt(game.ScreenPointOf(*music) + Vec2{0, 74 * 0.625f});
    game.AdvanceSeconds(0.4);
    EXPECT_EQ(panel->ActiveSelf(), p.open) << p.where;
    EXPECT_EQ(home->SettingState(), p.open) << p.where;
  }
  // The two presses on Music cancel out. Had the press on the rim also reached the switch, the
  // preference would end up off.
  EXPECT_TRUE(UserData::IsMusic());
}

TEST_F(HomeScreen, SwitchesShowTheOppositeOfThePreferenceAndClickOnlyWithSoundOn) {
  // Set before home opens, so the switches have to pick up stored values. Music differs from the
  // other two, which would expose a switch tied to the wrong preference.
  UserData::SetIsVibrate(true);
  UserData::SetIsSound(true);
  UserData::SetIsMusic(false);
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  EXPECT_FALSE(home->_settingsPanel->_toggleVibrate->IsOn());
  EXPECT_FALSE(home->_settingsPanel->_toggleSound->IsOn());
  EXPECT_TRUE(home->_settingsPanel->_toggleMusic->IsOn());
  ASSERT_TRUE(Tap("Content/SettingButton"));
  game.AdvanceSeconds(0.4);
  AudioSource* fx = AudioManager::Instance()->SoundFX();
  struct Step {
    const char* name;
    // A getter rather than a value, so the preference is read after the tap.
    bool (*pref)();
    bool after;
    bool click;
    // The steps build on each other. Turning Sound off adds no voice and turning it on adds one,
    // so the click follows the new setting, not the old one. In the same way only turning Vibrate
    // back on vibrates.
    int vibrations;
  } steps[] = {
      {"Vibrate", UserData::IsVibrate, false, true, 0}, {"Vibrate", UserData::IsVibrate, true, true, 1},
      {"Sound", UserData::IsSound, false, false, 0},    {"Sound", UserData::IsSound, true, true, 0},
      {"Music", UserData::IsMusic, true, true, 0},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.name);
    // A click still sounding could end during the tap and hide the new voice in the count.
    game.AdvanceSeconds(1);  // the last click has died away
    int voices = fx->VoiceCount(), vibrations = Count("vibrate 100 ms");
    ASSERT_TRUE(Tap(std::string("Content/SettingDrop/Panel/") + s.name));
    EXPECT_EQ(s.pref(), s.after);
    EXPECT_EQ(fx->VoiceCount() > voices, s.click);
    EXPECT_EQ(Count("vibrate 100 ms") - vibrations, s.vibrations);
  }
}

// The red dot and the pulse show exactly when a gift is waiting; the button hides once all seven
// days are claimed, unless the next time is still ahead.
TEST_F(HomeScreen, DailyRewardButtonFollowsTheWaitingGift) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  auto now = WallClock::Now();
  const std::string future = DailyRewardClock::Format(now + std::chrono::hours(3));
  const std::string past = DailyRewardClock::Format(now - std::chrono::seconds(1));
  // One home serves all the rows, so each also checks the change from the row before. Those with a
  // count of 7 or more expect the button hidden whatever their time.
  struct Case {
    int count;
    std::string time;
    bool button, dot, unreadable;
  } cases[] = {
      {0, "", true, true, false},
      {3, past, true, true, false},
      {3, future, true, false, false},
      {7, future, false, false, false},
      {7, "", false, false, false},
      {8, past, false, false, false},
      // An unreadable time is mended to now (the gift is waiting); one far ahead to a day from now.
      {2, "13/40/2026 10:00:00", true, true, true},
      {9, "tomorrow", false, false, true},
      {3, DailyRewardClock::Format(now + std::chrono::hours(24 * 9)), true, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " / " + c.time);
    UserData::SetDailyRewardCount(c.count);
    UserData::SetDailyRewardTime(c.time);
    // The log keeps growing from row to row, so only the difference belongs to this one.
    int logged = Count("String is not a time value");
    home->SetDailyRewardBtn();
    game.AdvanceSeconds(1.1);  // into the pulse
    EXPECT_EQ(home->_dailyRewardBtn->ActiveSelf(), c.button);
    EXPECT_EQ(home->_redDot->ActiveSelf(), c.dot);
    EXPECT_EQ(home->DailyRewardPulsing(), c.dot);
    // Also checks that a stopped pulse puts the size back: the row with 3 gifts and a future time
    // follows one that was pulsing.
    EXPECT_EQ(home->_dailyRewardBtn->LocalScale().x > 1.01f, c.dot);
    EXPECT_EQ(Count("String is not a time value") - logged, c.unreadable ? 1 : 0);
  }
}

TEST(DailyRewardClockText, ReadsOnlyTheFixedForm) {
  auto t = DailyRewardClock::Parse("08/21/2024 17:05:09");
  ASSERT_TRUE(t);
  EXPECT_EQ(DailyRewardClock::Format(*t), "08/21/2024 17:05:09");
  // Each text breaks the form in its own way, such as a one-digit month, a day that February
  // lacks, hour 24 or a trailing space.
  for (const char* bad : {"", "8/21/2024 17:05:09", "21.08.2024 17:05:09", "02/30/2024 10:00:00", "08/21/2024 24:00:00",
                          "08/21/2024 17:05:09 ", "ab/cd/efgh ij:kl:mn"}) {
    EXPECT_FALSE(DailyRewardClock::Parse(bad)) << bad;
  }
}

TEST_F(HomeScreen, TheTutorialHandShowsOnTheFirstVisitOnly) {
  Home* home = Open({.completed = 0, .current = 0, .startCount = 0, .firstInHome = true});
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->_homeTutHand->ActiveSelf());
  // Showing the hand uses up the first visit at once, without waiting for a press.
  EXPECT_FALSE(UserData::IsFirstInHome());
  Shot("home_first_visit.png");
  ASSERT_TRUE(game.Restart());
  // Passes on the flag as stored after the restart, so the hand stays away only if the first visit
  // was really saved.
  home = OpenHome(game, {.completed = 0, .current = 0, .startCount = 0, .firstInHome = UserData::IsFirstInHome()});
  ASSERT_TRUE(home);
  EXPECT_FALSE(home->_homeTutHand->ActiveSelf());
}

TEST_F(HomeScreen, TheButtonsRiseForTheBannerAndOpenTheDailyRewardAndTheAlbum) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  // The expected heights are the resting ones, 190 and -10, each raised by this same amount.
  float lift = AppOpenAdManager::Instance()->MoveY;
  EXPECT_FLOAT_EQ(home->_playButton->AnchoredPosition().y, 190 + lift);
  EXPECT_FLOAT_EQ(game.Find(kHome + "Content/Stage")->AnchoredPosition().y, -10 + lift);
  // Each popup covers home once open: the daily reward is closed before the album is asked for.
  ASSERT_TRUE(Tap("Content/DailyRewardButton"));
  game.AdvanceSeconds(0.5);
  Popup* daily = UIManager::Instance()->CurrentDailyReward();
  ASSERT_TRUE(daily && daily->GetNode()->ActiveSelf());
  ASSERT_TRUE(game.Tap(kPopups + "DailyReward/Panel/CloseButton"));
  game.AdvanceSeconds(0.5);
  EXPECT_FALSE(daily->GetNode()->ActiveSelf());
  ASSERT_TRUE(Tap("Content/AlbumButton"));
  EXPECT_EQ(Count("UI/Popups/Album"), 0);
  EXPECT_EQ(Count("UI/Popups/DailyReward"), 0);
  ASSERT_TRUE(UIManager::Instance()->CurrentAlbum());
  EXPECT_TRUE(UIManager::Instance()->CurrentAlbum()->GetNode()->ActiveSelf());
  // Closing a popup hides it and keeps its node, so the parent still counts the daily reward
  // beside the album.
  EXPECT_EQ(UIManager::Instance()->PopupParent()->ChildCount(), 2) << "both made; the daily reward hidden";
  EXPECT_TRUE(UIManager::Instance()->Home());
}

}  // namespace
