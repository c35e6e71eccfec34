#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "game/ads/Interstitials.h"
#include "game/core/UserData.h"
#include "support/TempDir.h"
#include "support/game/AdsOffGame.h"
#include "support/game/AdsSupport.h"
#include "support/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// A trip to the background and back, as the window reports it.
void Background(engine::World& world) {
  world.BroadcastFocus(false);
  world.BroadcastPause(true);
  world.BroadcastPause(false);
  world.BroadcastFocus(true);
}

// The return-to-app ad with "resume_open_ad" on: the app-open ad, never an interstitial.
class AppOpenReturn : public AdsFixture {
 protected:
  void Start() {
    Setup({{"resume_ads", 1}, {"resume_open_ad", 1}, {"show_open_ads", 0}});
    AddManagers();
    mediation->InitializeMediation();
    aoa->InitAOA();
    StepSeconds(2);  // both services up, an app-open ad and an interstitial held
    UserData::SetIsPlayFirstLevel(true);
    MediationManager::IsSkipResumeAds = false;  // past the first return after launch
  }
  int Returns() {
    int before = shown;
    Background(*world);
    for (int i = 0; i < 60; ++i) {
      bool now = MobileAds().Screen().Showing();
      if (now && !wasShowing) ++shown;
      wasShowing = now;
      Step();
    }
    return shown - before;
  }
  int shown = 0;
  bool wasShowing = false;
};

TEST_F(AppOpenReturn, ShowsTheAppOpenAdOnlyAfterTheLaunchWindow) {
  struct Case {
    const char* name;
    bool forceLoad, resumeAds, stale;
    int appOpen;     // app-open ads shown by the return
    int extraLoads;  // app-open loads the return asked for
  };
  const Case cases[] = {
      {"LaunchWindowOpen", false, true, false, 0, 0},
      {"AdHeld", true, true, false, 1, 0},
      {"ResumeAdsOff", true, false, false, 0, 0},
      {"StaleAdReloadsAndShowsWhenLoaded", true, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::WallClock::Set(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
    shown = 0;
    wasShowing = false;
    Start();
    ASSERT_TRUE(aoa->IsAdAvailable());
    aoa->_isForceLoad = c.forceLoad;
    engine::PlayerPrefs::SetInt("resume_ads", c.resumeAds);
    if (c.stale) engine::WallClock::Advance(std::chrono::hours(4) + std::chrono::seconds(1));
    int loads = MobileAds().AppOpenLoads();
    EXPECT_EQ(Returns(), c.appOpen);
    EXPECT_EQ(MobileAds().AppOpenLoads() - loads, c.extraLoads);
    EXPECT_FALSE(Mediation().Screen().Showing());
    EXPECT_EQ(Count(EventNames("attribution.jsonl"), "af_inters_ad_eligible"), 0);
    engine::WallClock::UseSystem();
  }
}

TEST_F(AppOpenReturn, EveryReturnAfterAClosedAdShowsAFreshOne) {
  Start();
  aoa->_isForceLoad = true;
  ASSERT_EQ(Returns(), 1);
  EXPECT_TRUE(aoa->_isShowed);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WatchAndClose();  // the focus the close gives back is no return: no second ad
    StepSeconds(1);
    EXPECT_FALSE(MobileAds().Screen().Showing());
    EXPECT_EQ(MobileAds().AppOpenLoads(), 2 + round);
    // Shown and displayed once already: the return path still shows the reloaded ad.
    EXPECT_EQ(Returns(), 1);
  }
}

// Shows that fail in the mediation stand-in.
class MediationShowFailure : public AdsFixture {
 protected:
  void Start(double showFailRate) {
    Setup({}, {{"mediation", {{"showFailRate", showFailRate}}}});
    splash.clear();
    AdsScreens::SetSplash([this](bool on, std::function<void()> then) {
      splash.push_back(on);
      if (then) then();
    });
    AddManagers();
    UserData::SetIsStartShowInterAds(true);
    mediation->InitializeMediation();
    StepSeconds(1);
  }
  std::vector<bool> splash;
};

TEST_F(MediationShowFailure, FailedShowsAnswerFalseAndLeaveNothingOnScreen) {
  struct Case {
    double rate;
    bool shows;
  };
  for (Case c : {Case{1.0, false}, Case{0.0, true}}) {
    SCOPED_TRACE(c.rate);
    TearDown();
    SetUp();
    Start(c.rate);
    ASSERT_TRUE(Mediation().IsInterstitialReady());
    int loads = Mediation().InterstitialLoads();
    float clock = mediation->InterAd()->_timeInter;
    std::vector<bool> inter, reward;
    mediation->ShowInterstitials(true, [&](bool ok) { inter.push_back(ok); });
    Step(2);
    EXPECT_EQ(Mediation().Screen().Showing(), c.shows);
    if (c.shows) WatchAndClose();
    EXPECT_EQ(inter, std::vector<bool>{c.shows});
    EXPECT_FALSE(MediationManager::IsShowingAds());
    EXPECT_EQ(splash, (std::vector<bool>{true, false}));
    EXPECT_EQ(mediation->InterAd()->_timeInter >= clock, !c.shows);  // only a close restarts the pacing clock
    EXPECT_EQ(Mediation().InterstitialLoads(), loads + 1);           // the next interstitial asked for
    StepSeconds(1);
    EXPECT_TRUE(Mediation().IsInterstitialReady());

    // A failed rewarded show answers false once and pays nothing.
    mediation->ShowRewarded([&](bool ok) { reward.push_back(ok); });
    StepSeconds(0.5);
    if (c.shows) WatchAndClose();
    StepSeconds(0.5);
    EXPECT_EQ(reward, c.shows ? std::vector<bool>{true} : std::vector<bool>{false});
    EXPECT_FALSE(MediationManager::IsShowingAds());
    EXPECT_FALSE(Mediation().Screen().Showing());
    int displays = Count(EventNames("attribution.jsonl"), "af_inters_displayed");
    EXPECT_EQ(displays, c.shows ? 1 : 0);
  }
}

// The whole game with the tester's switch that turns every ad off.
class AdsSwitchedOff : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_ads_off");
    game = MakeAdsOffGame(dir);
  }
  void TearDown() override {
    game.reset();
    fs::remove_all(dir);
  }
  int Count(const char* file, const std::string& name) {
    services::Services::Flush();
    int n = 0;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line).at("name") == name;
    return n;
  }
  fs::path dir;
  std::unique_ptr<GameHarness> game;
};

TEST_F(AdsSwitchedOff, NoAdShowsAndEveryRequestAnswersNotAvailable) {
  ASSERT_TRUE(game->Start());
  game->AdvanceSeconds(1);
  ASSERT_TRUE(game->Restart());  // the second launch asks for a launch ad
  bool overlay = false;
  double loadingEnded = -1;
  for (int i = 0; i < 40; ++i) {
    game->AdvanceSeconds(0.5);
    overlay = overlay || engine::OverlayStack::AnyVisible();
    AppOpenAdManager* aoa = AppOpenAdManager::Instance();
    if (loadingEnded < 0 && aoa && aoa->_isForceLoad) loadingEnded = (i + 1) * 0.5;
  }
  EXPECT_FALSE(overlay);
  // The launch ad fails to load, so the loading screen ends without waiting out its time-out.
  ASSERT_GT(loadingEnded, 0);
  EXPECT_LT(loadingEnded, 5);

  MediationManager* mediation = MediationManager::Instance();
  AppOpenAdManager* aoa = AppOpenAdManager::Instance();
  ASSERT_TRUE(mediation && aoa);
  auto& ads = dynamic_cast<services::LocalMediation&>(services::AdServices::Mediation());
  ASSERT_TRUE(ads.Initialized());  // consent passed and the service started: the switch alone keeps ads off
  UserData::SetIsPlayFirstLevel(true);
  MediationManager::IsSkipResumeAds = false;

  std::vector<bool> inter, reward;
  mediation->ShowInterstitials(true, [&](bool ok) { inter.push_back(ok); });
  mediation->ShowRewarded([&](bool ok) { reward.push_back(ok); });
  mediation->ShowBanner(true);
  aoa->ShowAppOpenAdInGame();
  Background(*engine::World::Current());
  for (int i = 0; i < 20; ++i) {
    game->AdvanceSeconds(0.5);
    overlay = overlay || engine::OverlayStack::AnyVisible();
  }
  EXPECT_EQ(inter, std::vector<bool>{false});
  EXPECT_EQ(reward, std::vector<bool>{false});
  EXPECT_FALSE(overlay);
  EXPECT_FALSE(ads.BannerShown());
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(aoa->IsAdAvailable());
  EXPECT_FALSE(MediationManager::IsShowingAds());
  EXPECT_EQ(Count("analytics.jsonl", "ad_impression"), 0);
  EXPECT_EQ(Count("attribution.jsonl", "ad_revenue"), 0);
  EXPECT_EQ(Count("attribution.jsonl", "af_inters_displayed"), 0);
}

}  // namespace
