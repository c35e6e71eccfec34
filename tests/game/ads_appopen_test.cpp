/*
 * Drives the app-open ad manager and the collapsible banner against the local ad service, in
 * simulated time. A test seeds remote values and the launch count, adds the managers through
 * Start, then calls InitAOA or the banner methods and steps frames so that loads, fetches and
 * timers can finish. Outcomes are read from load counters on the service, from flags on the
 * managers and from events written to the analytics and attribution files. Start has to come first
 * in a test, because the managers do not exist before it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/WallClock.h"
#include "game/core/UserData.h"
#include "support/game/AdsSupport.h"

namespace {

class AppOpenTest : public AdsFixture {
 protected:
  // `launch`: the launch number this run is (1 = first launch of the installation).
  void Start(int launch, std::map<std::string, int> values = {}, nlohmann::json ads = nlohmann::json::object()) {
    Setup(values, ads);
    // Seeded one below the launch number because adding the managers counts this launch: for
    // launch 1 it stores 0, and the count reads 1 afterwards. It must therefore run before
    // AddManagers.
    UserData::SetAOACount(launch - 1);
    AddManagers();
  }
  bool AdOnScreen() { return MobileAds().Screen().Showing(); }
};

TEST_F(AppOpenTest, FirstLaunchWithoutFirstOpenAdEndsLoadingAtOnce) {
  Start(1, {{"show_open_ads_first_open", 0}});
  EXPECT_EQ(UserData::AOACount(), 1);
  // With the first-open ad switched off no ad will close and end loading, so this call has to do
  // it. The InitAOA that follows must not end it again, hence the count of 1 at both checks.
  aoa->ShowAppOpenAd();
  EXPECT_EQ(doneLoading, 1);
  aoa->InitAOA();
  StepSeconds(3);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(doneLoading, 1);
}

TEST_F(AppOpenTest, LaunchAdShowsOverLoadingAndEndsItWhenClosed) {
  Start(2);
  aoa->InitAOA();
  // The frame limit keeps a missing ad from hanging the test; the assertion below then reports it.
  for (int i = 0; i < 600 && !AdOnScreen(); ++i) Step();
  ASSERT_TRUE(AdOnScreen());
  EXPECT_EQ(doneLoading, 0);
  EXPECT_TRUE(aoa->_isShowed);
  EXPECT_TRUE(MediationManager::IsSkipResumeAds);
  WatchAndClose();
  EXPECT_EQ(doneLoading, 1);
  EXPECT_EQ(MobileAds().AppOpenLoads(), 2);  // the closed ad is replaced at once
  EXPECT_EQ(MobileAds().LastAppOpenUnitId(), services::MobileAdsService::kTestAppOpenUnitId);

  auto sent = Named("analytics.jsonl", "ad_impression");
  ASSERT_EQ(sent.size(), 1u);
  const auto& p = sent[0]["parameters"];
  EXPECT_EQ(Keys(p),
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(p["ad_platform"], "Admob");
  EXPECT_EQ(p["ad_source"], "SampleNetwork");
  EXPECT_EQ(p["ad_unit_name"], "1000");
  EXPECT_EQ(p["ad_format"], "Open Ads");
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0015);
  EXPECT_EQ(p["currency"], "USD");
}

TEST_F(AppOpenTest, LoadFailureInTheLaunchWindowEndsLoading) {
  // A fill rate of 0 makes the load fail, so loading must end through the failure path instead of
  // through a closed ad.
  Start(2, {}, {{"mobileads", {{"fillRate", 0.0}}}});
  aoa->InitAOA();
  StepSeconds(1);
  EXPECT_EQ(doneLoading, 1);
  StepSeconds(5);
  EXPECT_EQ(MobileAds().AppOpenLoads(), 1);  // no retry of its own
}

TEST_F(AppOpenTest, LateAdIsHeldAndAStaleOneIsReplaced) {
  // A fixed date lets the test age the held ad by hours without stepping frames.
  engine::WallClock::Set(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
  Start(2);
  aoa->_isForceLoad = true;  // the loading screen timed out before the ad came
  aoa->InitAOA();
  StepSeconds(2);
  EXPECT_FALSE(AdOnScreen());
  ASSERT_TRUE(aoa->IsAdAvailable());

  // One second past four hours is enough to make the held ad stale.
  engine::WallClock::Advance(std::chrono::hours(4) + std::chrono::seconds(1));
  EXPECT_FALSE(aoa->IsAdAvailable());
  // Asking for a stale ad shows nothing and starts a new load, the second after the one from
  // InitAOA. Only the next request, once that load is in, puts an ad on screen.
  aoa->ShowAppOpenAdInGame();
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(MobileAds().AppOpenLoads(), 2);
  StepSeconds(1);
  aoa->ShowAppOpenAdInGame();
  EXPECT_TRUE(AdOnScreen());
  engine::WallClock::UseSystem();
}

TEST_F(AppOpenTest, WithoutCollapsibleSwitchTheMediatedBannerShows) {
  Start(2, {{"show_collap_ad", 0}, {"show_open_ads", 0}});
  mediation->InitializeMediation();
  aoa->IsLoadingScreenDone = true;
  aoa->InitAOA();
  StepSeconds(2);  // init, fetch (which runs the check) and the banner load
  EXPECT_TRUE(MediationManager::IsInitBanner());
  EXPECT_TRUE(Mediation().BannerShown());
  // In play, a collapsible request would normally start the reload timer; with the switch off it
  // must create neither a view nor a timer.
  game->IsIngame = true;
  aoa->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);
  EXPECT_FALSE(banner->HasView());
  EXPECT_FALSE(banner->ReloadPending());
  EXPECT_EQ(MobileAds().BannerLoads(), 0);
}

// The three events are the ad service's init, the remote fetch and the end of the loading screen.
// The first two are complete after the steps below, and still no banner loads.
TEST_F(AppOpenTest, BannerCheckPassesOnceAtTheLastOfItsThreeEvents) {
  Start(2, {{"show_open_ads", 0}});
  aoa->InitAOA();
  StepSeconds(2);
  EXPECT_EQ(MobileAds().BannerLoads(), 0);  // the loading screen is not done yet
  ASSERT_TRUE(aoa->IsInitDone());
  ASSERT_TRUE(firebase->IsGetRemoteCollap);
  // Setting the flag runs nothing by itself, so the check is called by hand.
  aoa->IsLoadingScreenDone = true;
  aoa->CheckShowCollapBanner();
  EXPECT_TRUE(banner->HasView());
  EXPECT_EQ(MobileAds().BannerLoads(), 1);
  EXPECT_FALSE(banner->ReloadPending());  // home screen: no timer
}

TEST_F(AppOpenTest, InPlayReloadsComeAfterFirstDelayThenEveryInterval) {
  Start(2, {{"first_open_collap_ads", 5}, {"time_reload_collap_ad", 30}});
  game->IsIngame = true;
  aoa->ShowCollapBanner(true, BANNER_TYPE::NORMAL);  // the banner on screen when play starts
  aoa->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);
  aoa->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);  // asked twice: still one timer
  // Baseline taken after the setup calls, so that the counts below cover later loads only.
  int start = MobileAds().BannerLoads();
  // Steps up to an absolute time and returns the loads since the baseline. Times must be passed in
  // rising order, since the clock cannot go back.
  auto loadsAt = [&](double t) {
    StepSeconds(t - engine::Time::time());
    return MobileAds().BannerLoads() - start;
  };
  // With a first delay of 5 and an interval of 30, reloads are due at 5, 35 and 65 seconds after
  // this point.
  double t0 = engine::Time::time();
  EXPECT_EQ(loadsAt(t0 + 4.9), 0);
  EXPECT_EQ(loadsAt(t0 + 5.1), 1);
  EXPECT_EQ(MobileAds().LastBannerRequest().extras.count("collapsible"), 1u);
  EXPECT_EQ(loadsAt(t0 + 34.9), 1);
  EXPECT_EQ(loadsAt(t0 + 35.1), 2);
  EXPECT_EQ(loadsAt(t0 + 65.1), 3);
  game->IsIngame = false;
  aoa->ShowCollapBanner(true, BANNER_TYPE::NORMAL);  // back home: normal, timer stopped
  // Three timed reloads plus the one for the normal banner make 4. A timer still running would
  // have added loads at 95, 125, 155 and 185.
  EXPECT_EQ(loadsAt(t0 + 200), 4);
}

// The collapsible extra needs play, a show that is not the first, and the in-game switch. The
// first three cases each break one of these and the last meets them all. Each load passes NORMAL,
// so the form follows from this state and not from the argument.
TEST_F(AppOpenTest, RequestExtrasFollowTheForm) {
  struct Case {
    bool inGame, firstShow, collapIngame, collapsible;
  };
  // Matches a random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9, a
  // or b.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  Start(2);
  for (Case c : {Case{false, false, true, false}, Case{true, true, true, false}, Case{true, false, false, false},
                 Case{true, false, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.inGame << c.firstShow << c.collapIngame);
    game->IsIngame = c.inGame;
    game->isFirstShowCollap = c.firstShow;
    engine::PlayerPrefs::SetInt("enable_collap_ingame", c.collapIngame);
    banner->LoadAd(BANNER_TYPE::NORMAL);
    const auto& extras = MobileAds().LastBannerRequest().extras;
    EXPECT_EQ(extras.count("collapsible"), c.collapsible ? 1u : 0u);
    EXPECT_EQ(extras.count("collapsible_request_id"), c.collapsible ? 0u : 1u);
    if (c.collapsible)
      EXPECT_EQ(extras.at("collapsible"), "bottom");
    else
      EXPECT_TRUE(std::regex_match(extras.at("collapsible_request_id"), uuid)) << extras.at("collapsible_request_id");
  }
}

TEST_F(AppOpenTest, BannerPaidEventIsACollapsibleImpression) {
  Start(2);
  StepSeconds(1);  // analytics ready
  // Even a load asked for as NORMAL is reported under the format name "Collapsible".
  banner->LoadAd(BANNER_TYPE::NORMAL);
  StepSeconds(1);
  auto sent = Named("analytics.jsonl", "ad_impression");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Keys(sent[0]["parameters"]),
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_EQ(sent[0]["parameters"]["ad_format"], "Collapsible");
  EXPECT_EQ(Named("attribution.jsonl", "ad_revenue").size(), 1u);
}

}  // namespace
