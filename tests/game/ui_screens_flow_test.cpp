/*
 * Runs the real game through a harness and checks the toasts, splash, wipe, curtain and popups
 * that UIManager and the transition effect put on screen. The fixture starts the game, removes the
 * launch-ad component so that nothing else moves the screens, and collects the log lines for tests
 * that look for a message. Most timing checks step to just before and just after the expected
 * moment. Popups are driven by taps on their buttons, and callback counters show that each
 * follow-up runs once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/ui/Popup.h"
#include "game/ui/Rate.h"
#include "game/ui/RateStar.h"
#include "game/ui/Setting.h"
#include "game/ui/Toast.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
#include "game/ui/Warning.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

const std::string kCanvas = "GameManager/Canvas/";

class ScreensFlow : public ::testing::Test {
 protected:
  GameHarness game;
  std::vector<std::string> lines;
  int listener = 0;
  void SetUp() override {
    // Registered before the game starts, so lines written during start-up are collected too.
    listener = Log::AddListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
    ASSERT_TRUE(game.Start());
    // No launch ad flow: nothing but the test moves the screens (loading's own fallback comes
    // after 11 s, later than any test here needs).
    Node* ads = game.Find("GameManager/Managers/AppOpenAdManager");
    ASSERT_TRUE(ads);
    // Removed at once and not at the end of the frame, so the component gets no update in the
    // frames that follow.
    DestroyImmediate(ads->GetComponent<AppOpenAdManager>());
    game.AdvanceFrames(2);
    ui = UIManager::Instance();
    ASSERT_TRUE(ui);
  }
  void TearDown() override {
    // The listener captures this fixture and a test's link handler may capture its local
    // variables. Both must go before those objects do, or a later log line or link would reach
    // freed memory.
    Log::RemoveListener(listener);
    Platform::SetLinkHandler(nullptr);
  }
  int Toasts() const { return static_cast<int>(ui->GetNode()->GetComponentsInChildren<Toast>().size()); }
  bool Logged(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void Shot(const char* name) { EXPECT_TRUE(game.Screenshot(game.ArtifactPath(name))); }
  UIManager* ui = nullptr;
};

// A second toast is dropped when it comes 0.3 s after the first and shown when it comes 0.7 s
// after, so the limit lies between the two.
TEST_F(ScreensFlow, ToastsAreThrottledOnRealTime) {
  struct Case {
    double gap;
    int shown;
  } cases[] = {{0.3, 1}, {0.7, 2}};
  for (auto& c : cases) {
    ui->ShowToast("No Ads Available!");
    game.AdvanceSeconds(c.gap);
    ui->ShowToast("Save Successfully");
    game.AdvanceFrames(1);
    EXPECT_EQ(Toasts(), c.shown) << c.gap;
    if (c.shown == 2) Shot("screens_toast.png");
    // Counted from the second toast, so even the later copy has passed its 2 s.
    game.AdvanceSeconds(2.1);
    EXPECT_EQ(Toasts(), 0) << c.gap << ": each copy is gone after 2 s";
    game.AdvanceSeconds(1);
  }
}

// The stored delay counts tenths of a second: 5 gives a fade of 0.5 s. With 0 there is no fade,
// the callback runs inside the call itself, and the splash keeps the state it had.
TEST_F(ScreensFlow, SplashFadesForTheRemoteDelayOrOnlyCallsBack) {
  CanvasGroup* splash = ui->SplashScreen();
  ASSERT_TRUE(splash);
  struct Case {
    int delay;
    double calledAfter;  // seconds
  } cases[] = {{5, 0.5}, {0, 0}};
  for (auto& c : cases) {
    PlayerPrefs::SetInt("inter_delay_time", c.delay);
    int calls = 0;
    ui->ShowSplash(true, [&] { ++calls; });
    // No frame is advanced before these checks, which is what shows the callback came at once. The
    // row before left the splash hidden, so it must still be hidden here.
    if (c.delay == 0) {
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(splash->GetNode()->ActiveSelf()) << "untouched";
      continue;
    }
    EXPECT_EQ(calls, 0);
    // Stops at 0.45 s and then at 0.55 s, either side of the expected call.
    game.AdvanceSeconds(c.calledAfter - 0.05);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(splash->GetNode()->ActiveSelf());
    game.AdvanceSeconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(splash->alpha, 1);
    Shot("screens_splash.png");
    ui->ShowSplash(false, nullptr);
    EXPECT_FALSE(splash->GetNode()->ActiveSelf()) << "hidden at once";
  }
}

TEST_F(ScreensFlow, WipeCoversAtOneSecondHoldsAndClears) {
  Transition* wipe = GameManager::Instance()->TransitionEffect();
  ASSERT_TRUE(wipe && wipe->_slider);
  Node* slider = wipe->_slider.Get();
  int calls = 0;
  // The argument is the time the screen stays covered. The wipe takes 1.0 s to come in, holds for
  // 0.4 s and needs 0.5 s to leave, so it moves again at 1.4 s and is gone at 1.9 s. The waits
  // below add up along that line.
  wipe->MoveIn(0.4f, [&] { ++calls; });
  game.AdvanceSeconds(0.5);
  Shot("screens_wipe_half.png");
  game.AdvanceSeconds(0.48);
  EXPECT_EQ(calls, 0);
  game.AdvanceSeconds(0.04);
  EXPECT_EQ(calls, 1) << "covered at 1.0 s";
  game.AdvanceSeconds(0.36);  // 1.38 s
  EXPECT_EQ(slider->AnchoredPosition(), Vec2(0, 0));
  game.AdvanceSeconds(0.04);  // 1.42 s
  EXPECT_LT(slider->AnchoredPosition().x, 0) << "leaving from 1.4 s";
  game.AdvanceSeconds(0.46);  // 1.88 s
  EXPECT_TRUE(slider->ActiveSelf());
  game.AdvanceSeconds(0.04);  // 1.92 s
  EXPECT_FALSE(slider->ActiveSelf()) << "gone and hidden at 1.9 s";
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreensFlow, CurtainClosesAndOpensThenGoes) {
  ui->ShowCurtain(true);
  game.AdvanceSeconds(1);
  ASSERT_TRUE(ui->Curtain()->GetNode()->ActiveSelf());
  Shot("screens_curtain_closed.png");
  ui->ShowCurtain(false);
  // The opening takes about 2 s, so the curtain must still be active at 1.95 s and hidden at 2.05
  // s.
  game.AdvanceSeconds(1.95);
  EXPECT_TRUE(ui->Curtain()->GetNode()->ActiveSelf());
  game.AdvanceSeconds(0.1);
  EXPECT_FALSE(ui->Curtain()->GetNode()->ActiveSelf());
}

// Taps the n-th star (1-based) of the shown rating popup.
void TapStar(GameHarness& game, Rate* rate, int n) {
  game.TapAt(game.ScreenPointOf(*rate->_starsHolder->GetChild(n - 1)));
}

// Counts from the star components themselves, so children of the holder without one are passed
// over.
int FilledStars(Rate* rate) {
  int filled = 0;
  for (auto& child : rate->_starsHolder->Children())
    if (auto* star = child->GetComponent<RateStar>(); star && star->IsFilled()) ++filled;
  return filled;
}

TEST_F(ScreensFlow, RatingChoicesCloseOnceAndOnlyFiveOpensTheStore) {
  // The game's own handler: a desktop logs the store link and opens nothing.
  EXPECT_FALSE(Platform::OpenLink(Rate::StoreLink()));
  EXPECT_TRUE(Logged("open link market://details?id=com.pomelle.dressup"));
  std::vector<std::string> links;
  Platform::SetLinkHandler([&](const std::string& url) {
    links.push_back(url);
    return false;  // a store that cannot open: the popup still closes
  });
  struct Case {
    const char* name;
    int star;  // 0: the close button
    bool doubleTap;
    int filled;
    bool store;
  } cases[] = {{"star 3", 3, false, 3, false},
               {"star 5", 5, false, 5, true},
               {"close button", 0, false, 0, false},
               {"star 3 tapped twice", 3, true, 3, false}};
  Rate* first = nullptr;
  for (auto& c : cases) {
    // The shown flag, the resume-ad flag and the list of links outlive a case. They are reset here
    // so that each result below comes from this case's tap alone.
    UserData::SetIsShowedRate(false);
    MediationManager::Instance()->IsSkipResumeAds = false;
    links.clear();
    int followUps = 0;
    ui->ShowRate([&] { ++followUps; });
    Rate* rate = ui->CurrentRate();
    ASSERT_TRUE(rate) << c.name;
    if (!first) first = rate;
    EXPECT_EQ(rate, first) << c.name << ": the popup is reused";
    // The popup object is reused and would still have the scale of its last use, so the small
    // starting scale has to be set again on every show.
    EXPECT_NEAR(rate->_panel->GetNode()->LocalScale().x, 0.01f, 1e-4) << c.name << ": reset before the scale-in";
    // Showing the popup again must not add a second set of stars.
    EXPECT_EQ(rate->_starsHolder->ChildCount(), 5) << c.name;
    game.AdvanceSeconds(0.5);
    if (c.name == std::string("star 5")) Shot("screens_rate.png");
    if (c.star) {
      TapStar(game, rate, c.star);
    } else {
      EXPECT_TRUE(game.Tap(kCanvas + "PopupParent/Rate/Panel/CloseButton"));
    }
    EXPECT_EQ(FilledStars(rate), c.filled) << c.name;
    // Lands on star 5 while the popup is closing after star 3. Had it counted, the store would
    // have opened and the follow-up run twice.
    if (c.doubleTap) TapStar(game, rate, 5);
    game.AdvanceSeconds(0.5);
    EXPECT_EQ(followUps, 1) << c.name;
    EXPECT_FALSE(rate->GetNode()->ActiveSelf()) << c.name;
    EXPECT_TRUE(UserData::IsShowedRate()) << c.name;
    EXPECT_EQ(links.size(), c.store ? 1u : 0u) << c.name;
    if (c.store && !links.empty()) {
      EXPECT_EQ(links[0], "market://details?id=com.pomelle.dressup");
    }
    // The flag is raised only when the store is asked for, even though the handler reports that
    // the link did not open.
    EXPECT_EQ(MediationManager::Instance()->IsSkipResumeAds, c.store) << c.name;
  }
}

// Each answer closes the popup and runs its own callback, never the other one. The counters are
// read after the close has finished, so a callback run at its start or its end is counted.
TEST_F(ScreensFlow, WarningAnswersRunTheirFollowUpOnce) {
  struct Case {
    const char* name;
    const char* button;
    int taps;
    int accepts, denies;
  } cases[] = {{"accept", "ConfirmButton", 1, 1, 0},
               {"refuse", "CancelButton", 1, 0, 1},
               {"accept tapped twice", "ConfirmButton", 2, 1, 0}};
  for (auto& c : cases) {
    int accepts = 0, denies = 0;
    ui->ShowWarning(
        "Continue will edit this doll.\n Do you wish to?", [&] { ++accepts; }, [&] { ++denies; });
    Warning* warning = ui->CurrentWarning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->_contentText->text, "Continue will edit this doll.\n Do you wish to?");
    game.AdvanceSeconds(0.5);
    if (&c == &cases[0]) Shot("screens_warning.png");
    // The second tap still finds the button while the popup is closing, so it is the popup that
    // has to ignore it, not the missing button.
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(game.Tap(kCanvas + "PopupParent/Warning/Panel/" + c.button));
    game.AdvanceSeconds(0.5);
    EXPECT_EQ(accepts, c.accepts) << c.name;
    EXPECT_EQ(denies, c.denies) << c.name;
    EXPECT_FALSE(warning->GetNode()->ActiveSelf()) << c.name;
  }
}

TEST_F(ScreensFlow, SettingsSoundButtonSwitchesIconsAndClicksOnlyWhenOn) {
  UserData::SetIsSound(true);
  ui->ShowSetting();
  game.AdvanceSeconds(0.5);
  Shot("screens_setting.png");
  const std::string sw = kCanvas + "PopupParent/Setting/Panel/SoundRow/Switch";
  AudioSource* fx = AudioManager::Instance()->SoundFX();
  ASSERT_TRUE(fx);
  struct Step {
    bool soundAfter;
    bool clickHeard;
  } steps[] = {{false, false}, {true, true}};
  // The sound starts on. The first tap turns it off and is silent, the second turns it on and is
  // heard, so the click follows the new setting and not the one before the tap.
  for (auto& s : steps) {
    // Voices from earlier sounds may still be playing, so only a rise in their number counts as a
    // click.
    int voices = fx->VoiceCount();
    ASSERT_TRUE(game.Tap(sw));
    EXPECT_EQ(UserData::IsSound(), s.soundAfter);
    EXPECT_EQ(game.Find(sw + "/On")->ActiveSelf(), s.soundAfter);
    EXPECT_EQ(game.Find(sw + "/Off")->ActiveSelf(), !s.soundAfter);
    EXPECT_EQ(fx->VoiceCount() > voices, s.clickHeard);
  }
  ASSERT_TRUE(game.Tap(kCanvas + "PopupParent/Setting/Panel/CloseButton"));
  game.AdvanceSeconds(0.5);
  EXPECT_FALSE(ui->CurrentSetting()->GetNode()->ActiveSelf());
}

TEST_F(ScreensFlow, MissingTemplateShowsNothingWithAWarning) {
  // Drops the start-up lines so that the message looked for below can only come from this test.
  lines.clear();
  // A resources folder without the album's template.
  const std::filesystem::path saved = Resources::Root();
  TempFolder empty("pomelle_noresources");
  Resources::SetRoot(empty.path());
  ui->ShowAlbum();
  Resources::SetRoot(saved);
  EXPECT_EQ(ui->CurrentAlbum(), nullptr);
  EXPECT_TRUE(Logged("UI/Popups/Album"));
  // A failed load must not leave an empty or half-built node under the popup parent.
  EXPECT_EQ(ui->PopupParent()->ChildCount(), 0);
}

}  // namespace
