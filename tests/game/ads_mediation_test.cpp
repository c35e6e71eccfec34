/*
 * Checks the mediation manager's rules for interstitials, rewarded videos, banners and ad revenue
 * against the local mediation service. Start seeds values, adds the managers, initialises
 * mediation and lets the first ads load, then resets the pacing clock so that each test measures
 * play from zero. Tests that need failing loads or the time before init do these steps themselves.
 * Shows are confirmed on the service's screen and through the events in the attribution and
 * analytics files, while pacing depends on stepped time.
 */
#include <gtest/gtest.h>

#include "game/ads/Interstitials.h"
#include "game/analytics/QN_Data.h"
#include "game/core/UserData.h"
#include "services/ads/BannerStripOverlay.h"
#include "support/game/AdsSupport.h"

namespace {

using QuorinSDK::QN_Data;

// Shared steps for the tests below; Start must run before mediation or a return to the app is
// used.
class MediationTest : public AdsFixture {
 protected:
  void Start(std::map<std::string, int> values = {}, nlohmann::json ads = nlohmann::json::object()) {
    Setup(values, ads);
    AddManagers();
    UserData::SetIsStartShowInterAds(true);
    mediation->InitializeMediation();
    StepSeconds(1);
    // The second spent loading would otherwise count as play, and a case at 20 of 30 seconds would
    // really stand at 21.
    mediation->ResetInterstitialCountDown();
  }
  int Opened() { return Count(EventNames("attribution.jsonl"), "af_inters_displayed"); }
  // A trip out of the app and back, as the window reports it; frames run only while `visible`.
  void Away(double seconds, bool visible) {
    world->BroadcastFocus(false);
    // Losing focus alone is not a trip to the background; the pause makes the difference. With
    // `visible` false no frames run, so `seconds` has no effect.
    if (!visible) world->BroadcastPause(true);
    if (visible) StepSeconds(seconds);
    if (!visible) world->BroadcastPause(false);
    world->BroadcastFocus(true);
    // Gives an ad started by the return time to appear before the caller looks.
    StepSeconds(1);
  }
};

// One pacing situation: `played` is seconds since the clock was reset, `isResume` marks a show
// caused by a return to the app, and `shown` is the expected result.
struct PacingCase {
  const char* name;
  double played;
  bool isResume;
  bool startShowInter;
  bool shown;
};

class Pacing : public MediationTest, public ::testing::WithParamInterface<PacingCase> {};

// A step change needs both the interval and the start flag: 20 of 30 seconds is too early, and 40
// seconds without the flag is still refused. A return passes after 3 seconds, with or without the
// flag.
TEST_P(Pacing, IntervalGatesStepChangesButNotReturns) {
  const PacingCase& c = GetParam();
  Start({{"ads_interval", 30}});
  // Has to follow Start, which turns this flag on.
  UserData::SetIsStartShowInterAds(c.startShowInter);
  StepSeconds(c.played);
  mediation->ShowInterstitials(c.isResume, nullptr);
  EXPECT_EQ(Mediation().Screen().Showing(), c.shown);
  EXPECT_EQ(MediationManager::IsShowingAds(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Interstitials, Pacing,
                         ::testing::Values(PacingCase{"Early", 20, false, true, false},
                                           PacingCase{"Due", 30, false, true, true},
                                           PacingCase{"ReturnEarly", 3, true, true, true},
                                           PacingCase{"NotStarted", 40, false, false, false},
                                           PacingCase{"NotStartedReturn", 3, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationTest, ThresholdLineSaysWhatIsLeft) {
  Start({{"ads_interval", 30}});
  // 20 of the 30 seconds are used, which leaves the 10 in the logged line. The expected text must
  // keep the spelling of the log message.
  StepSeconds(20);
  mediation->ShowInterstitials(false, nullptr);
  EXPECT_EQ(InfoLines("Interstitial threshold not reacherd 10 sec left").size(), 1u);
  // A show refused by pacing must not be counted as eligible.
  EXPECT_EQ(Count(EventNames("attribution.jsonl"), "af_inters_ad_eligible"), 0);
}

TEST_F(MediationTest, CloseCallsBackRestartsTheClockAndNoReturnAdFollows) {
  Start({{"ads_interval", 30}});
  // Opens two conditions for return ads, so that neither can be the reason why none follows the
  // close.
  MediationManager::IsSkipResumeAds = false;
  UserData::SetIsPlayFirstLevel(true);
  StepSeconds(30);
  std::vector<bool> results;
  mediation->ShowInterstitials(false, [&](bool ok) { results.push_back(ok); });
  WatchAndClose();
  StepSeconds(2);  // the focus given back before the close must not start a return ad
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Opened(), 1);
  EXPECT_FALSE(MediationManager::IsShowingAds());
  // Two seconds have passed since the close. Without the restart the clock would stand above 30.
  EXPECT_LT(mediation->InterAd()->_timeInter, 3);
}

TEST_F(MediationTest, EarnedRewardRestartsThePacingClock) {
  Start({{"ads_interval", 30}});
  // Stops one second short of the interval, so that time spent on the video cannot make an
  // interstitial due unless the clock fails to restart.
  StepSeconds(29);
  std::vector<bool> results;
  mediation->ShowRewarded([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(Mediation().Screen().Showing());
  WatchAndClose();
  EXPECT_EQ(results, std::vector<bool>{true});
  mediation->ShowInterstitials(false, nullptr);
  EXPECT_FALSE(Mediation().Screen().Showing());
  StepSeconds(30);
  mediation->ShowInterstitials(false, nullptr);
  EXPECT_TRUE(Mediation().Screen().Showing());
}

TEST_F(MediationTest, RewardedClosedEarlyPaysNothing) {
  Start();
  std::vector<bool> results;
  mediation->ShowRewarded([&](bool ok) { results.push_back(ok); });
  StepSeconds(1);
  // One second of viewing is too short to earn the reward, so the close answers false.
  Mediation().Screen().RequestClose();
  Step();
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(MediationTest, NoVideoAnswersFalseOnceAndUninitialisedAnswersNothing) {
  // Nothing ever fills, which leaves the manager with no video to show even after init.
  Setup({}, {{"mediation", {{"fillRate", 0.0}}}});
  AddManagers();
  int calls = 0;
  mediation->ShowRewarded([&](bool) { ++calls; });
  EXPECT_EQ(calls, 0);  // before consent started the ads
  mediation->InitializeMediation();
  StepSeconds(1);
  std::vector<bool> results;
  mediation->ShowRewarded([&](bool ok) { results.push_back(ok); });
  StepSeconds(1);
  // Comparing the whole list checks the number of answers as well as their value.
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(MediationTest, FailedLoadsRetryAfterDoublingWaitsCappedAt64) {
  Setup({}, {{"mediation", {{"fillRate", 0.0}}}});
  AddManagers();
  mediation->InitializeMediation();
  // The first load is requested inside InitializeMediation, so its time is noted before any frame
  // runs.
  std::vector<double> loads{engine::Time::time()};
  int seen = Mediation().InterstitialLoads();
  ASSERT_EQ(seen, 1);
  // Eleven loads are the first one and ten retries. The waits add up to 382 seconds and the load
  // latencies to about 2, so the limit of 500 only stops a run that has gone wrong.
  while (loads.size() < 11 && engine::Time::time() < 500) {
    Step();
    if (Mediation().InterstitialLoads() != seen) {
      seen = Mediation().InterstitialLoads();
      loads.push_back(engine::Time::time());
    }
  }
  // The loop below reads up to index 10, so a short list must end the test here.
  ASSERT_EQ(loads.size(), 11u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64, 64, 64};
  for (int i = 0; i < 10; ++i) {
    // Each wait starts when the failure arrives, one load latency after the load.
    EXPECT_NEAR(loads[i + 1] - loads[i] - 0.2, expected[i], 0.05) << "retry " << i + 1;
  }
}

// The counter goes up before the event name is built: from 19 it sends the event for 20, while
// from 20 it moves to 21 and sends only the plain event.
TEST_F(MediationTest, NumberedDisplayEventStopsAfterTwenty) {
  struct Case {
    int before;
    const char* numbered;
    bool sent;
  };
  for (Case c : {Case{19, "af_inters_displayed_20_times", true}, Case{20, "af_inters_displayed_21_times", false}}) {
    SCOPED_TRACE(c.before);
    TearDown();
    SetUp();
    Start();
    QN_Data::SetAFInterDisplayedTime(c.before);
    // Shown as a return, which bypasses the pacing interval.
    mediation->ShowInterstitials(true, nullptr);
    ASSERT_TRUE(Mediation().Screen().Showing());
    auto names = EventNames("attribution.jsonl");
    EXPECT_EQ(Count(names, "af_inters_displayed"), 1);
    EXPECT_EQ(Count(names, c.numbered), c.sent ? 1 : 0);
    EXPECT_EQ(QN_Data::AFInterDisplayedTime(), c.before + 1);
  }
}

TEST_F(MediationTest, ReturnToAppRules) {
  // With the app-open return ad off, a return uses an interstitial, which is what Opened counts.
  Start({{"resume_ads", 1}, {"resume_open_ad", 0}});
  UserData::SetIsPlayFirstLevel(true);
  Away(0.1, false);  // the first return after launch shows nothing and clears the skip
  ASSERT_FALSE(MediationManager::IsSkipResumeAds);
  ASSERT_EQ(Opened(), 0);

  Away(1.0, true);  // a system overlay over a running game
  EXPECT_EQ(Opened(), 0);

  Away(5, false);  // a real trip to the background
  EXPECT_EQ(Opened(), 1);
  WatchAndClose();
  StepSeconds(1);

  // A banner click, then the trip it causes: only the flag is cleared.
  mediation->ShowBanner(true);
  StepSeconds(1);
  ASSERT_TRUE(Mediation().BannerShown());
  // The click sets both the banner flag and the skip flag. The next return clears the first, the
  // one after clears the second, and only the third opens an ad, taking the count from 1 to 2.
  Mediation().Strip().onClicked();
  EXPECT_TRUE(MediationManager::IsResumeBanner);
  Away(5, false);
  EXPECT_FALSE(MediationManager::IsResumeBanner);
  EXPECT_EQ(Opened(), 1);
  Away(5, false);  // skip was set by the click; this return clears it
  Away(5, false);
  EXPECT_EQ(Opened(), 2);
}

TEST_F(MediationTest, ImpressionsAreHeldUntilAnalyticsIsReadyAndSentInOrder) {
  // Analytics needs 3 seconds to become ready and the ad is shown after 1, so its impression has
  // to wait in the manager.
  Setup({}, {{"analytics", {{"checkLatency", 3.0}}},
             {"mediation", {{"network", "NetA"}, {"instanceName", "InstA"}, {"instanceId", "7"}, {"revenue", 0.004}}}});
  AddManagers();
  mediation->InitializeMediation();
  StepSeconds(1);
  mediation->ShowInterstitials(true, nullptr);
  ASSERT_TRUE(Mediation().Screen().Showing());
  EXPECT_EQ(mediation->HeldImpressions(), 1u);
  EXPECT_TRUE(Named("analytics.jsonl", "ad_impression").empty());
  WatchAndClose();
  StepSeconds(3);
  auto sent = Named("analytics.jsonl", "ad_impression");
  ASSERT_EQ(sent.size(), 1u);
  const auto& p = sent[0]["parameters"];
  // The order of the keys is part of the check. Here currency comes before value, while the
  // app-open impression has them the other way round.
  EXPECT_EQ(Keys(p),
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
  EXPECT_EQ(p["ad_platform"], "ironSource");
  EXPECT_EQ(p["ad_source"], "NetA");
  EXPECT_EQ(p["ad_unit_name"], "InstA");
  EXPECT_EQ(p["ad_format"], "interstitial");
  EXPECT_EQ(p["currency"], "USD");
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.004);
  auto revenue = Named("attribution.jsonl", "ad_revenue");
  ASSERT_EQ(revenue.size(), 1u);
  // The quotes in the search make sure that the instance id is sent as text and not as a number.
  EXPECT_EQ(revenue[0].dump().find("\"7\"") != std::string::npos, true) << revenue[0].dump();
  EXPECT_EQ(mediation->HeldImpressions(), 0u);
}

TEST_F(MediationTest, ImpressionWithoutRevenueIsDropped) {
  // A negative revenue counts as none: the ad still shows, but neither file gets an entry.
  Start({}, {{"mediation", {{"revenue", -1.0}}}});
  mediation->ShowInterstitials(true, nullptr);
  ASSERT_TRUE(Mediation().Screen().Showing());
  EXPECT_TRUE(Named("analytics.jsonl", "ad_impression").empty());
  EXPECT_TRUE(Named("attribution.jsonl", "ad_revenue").empty());
}

TEST_F(MediationTest, MediatedBannerInitialisesHiddenAndShowsOnRequest) {
  Start();
  // Initialising and showing are separate steps, so the banner can be ready while nothing is on
  // screen.
  EXPECT_TRUE(MediationManager::IsInitBanner());
  EXPECT_FALSE(Mediation().BannerShown());
  mediation->ShowBanner(true);
  StepSeconds(0.5);
  EXPECT_TRUE(Mediation().BannerShown());
  EXPECT_EQ(Mediation().Consent(), true);
  // The metadata values are the strings "false", not booleans.
  EXPECT_EQ(Mediation().MetaData("do_not_sell"), "false");
  EXPECT_EQ(Mediation().MetaData("is_child_directed"), "false");
}

}  // namespace
