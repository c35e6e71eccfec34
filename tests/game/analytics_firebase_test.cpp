/*
 * Follows the analytics manager from start-up to the stored remote values. Events sent before the
 * service is ready are held, then go out in call order, after which the session timers start; the
 * remote fetch stores its values row by row and then signals listeners. Each test scripts the
 * local services first, adds the manager with an asset of default rows, and moves the clock by
 * hand. Results are read from the event file, the preferences and the captured log. Failure paths
 * are covered too: missing dependencies, a destroyed manager, failed fetches and an absent asset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/SDKManager.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/game/SdkFixture.h"

using namespace QuorinSDK;
using engine::LogLevel;
using engine::PlayerPrefs;
using T = RemoteConfigData::DATA_TYPE;

namespace {

class FirebaseTest : public SdkFixture {};

TEST_F(FirebaseTest, HeldEventsGoOutOnceInCallOrderRightAfterReady) {
  Script({{"analytics", {{"checkLatency", 0.5}}}});
  AddFirebase(Asset({}));
  SDKManager::AddTrackingEvent("first");
  SDKManager::AddTrackingEvent("second");
  // Lets a frame pass so that "third" arrives while the dependency check is already running,
  // unlike the first two.
  Frames(1);
  SDKManager::AddTrackingEvent("third");

  std::vector<std::string> atInitSuccess;
  // Takes its copy of the event file inside the signal, which shows that the held events were
  // written by the time listeners hear of it.
  FirebaseManager::onFirebaseInitSuccess.Add([&] { atInitSuccess = EventNames("analytics.jsonl"); });
  double readyAt = -1;
  // The limit keeps a service that never becomes ready from hanging the test; readyAt then stays
  // -1 and fails the 0.5 check.
  for (int i = 0; i < 120 && readyAt < 0; ++i) {
    Frames(1);
    if (FirebaseManager::IsReady()) readyAt = engine::Time::realtimeSinceStartup();
  }
  EXPECT_GE(readyAt, 0.5);
  EXPECT_LT(readyAt, 0.55);
  const std::vector<std::string> held{"first", "second", "third"};
  EXPECT_EQ(atInitSuccess, held);
  EXPECT_TRUE(FirebaseManager::Instance()->HeldEventNames().empty());

  SDKManager::AddTrackingEvent("after");
  Seconds(121);  // the first session timer, which starts after the held events went out
  EXPECT_EQ(EventNames("analytics.jsonl"),
            (std::vector<std::string>{"first", "second", "third", "after", "session_2m"}));
}

TEST_F(FirebaseTest, SessionEventsAtTheirMinutesOfGameTime) {
  Script({});
  AddFirebase(Asset({}));
  std::vector<std::pair<std::string, double>> fired;
  int id = engine::Log::AddListener([&](LogLevel, const std::string& line) {
    auto at = line.find("Log event: session_");
    // "Log event: " is 11 characters long, so the kept text starts at "session_".
    if (at != std::string::npos) fired.emplace_back(line.substr(at + 11), engine::Time::time());
  });
  double readyAt = -1;
  // 31 * 600 steps of 0.1 s make 1860 s, or 31 minutes of game time.
  for (int i = 0; i < 31 * 600; ++i) {
    world->Step(0.1);
    if (readyAt < 0 && FirebaseManager::IsReady()) readyAt = engine::Time::time();
  }
  // The listener writes to a local vector, so it has to go before an ASSERT can leave the test.
  engine::Log::RemoveListener(id);

  // Must be fatal: the loop uses the same index for the timer table.
  ASSERT_EQ(fired.size(), FirebaseManager::kSessionTimers.size());
  for (size_t i = 0; i < fired.size(); ++i) {
    auto [name, minutes] = FirebaseManager::kSessionTimers[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(fired[i].first, std::string("session_") + name);
    // Readiness and firing are both noticed at 0.1 s steps, so the difference may be off by about
    // two steps.
    EXPECT_NEAR(fired[i].second - readyAt, minutes * 60.0, 0.21);
  }
}

TEST_F(FirebaseTest, FailingDependenciesHoldEventsAndReadsAnswerFromStorage) {
  Script({{"analytics", {{"dependencies", "unavailable_missing"}}}});
  PlayerPrefs::SetInt("ads_interval", 45);  // stored by an earlier run
  int initSuccess = 0;
  FirebaseManager::onFirebaseInitSuccess.Add([&] { ++initSuccess; });
  auto* firebase = AddFirebase(Asset({{"ads_interval", T::NUMBER, "30"}, {"rating_popup", T::BOOLEAN, "true"}}));
  SDKManager::AddTrackingEvent("a");
  Seconds(1);
  SDKManager::AddTrackingEvent("b");
  // Runs past the two-minute mark; the held list still has just "a" and "b", so the session timers
  // don't run without the service.
  Seconds(200);

  EXPECT_FALSE(FirebaseManager::IsReady());
  EXPECT_EQ(firebase->HeldEventNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(EventNames("analytics.jsonl").empty());
  EXPECT_EQ(CountLines(LogLevel::Warning,
                       "====> Quorin SDK: Could not resolve all analytics dependencies: unavailable_missing"),
            1);
  EXPECT_EQ(initSuccess, 0);
  EXPECT_FALSE(firebase->_isGetRemoteConfigDone);
  auto& remote = dynamic_cast<services::LocalRemoteConfig&>(services::Services::RemoteConfig());
  EXPECT_EQ(remote.FetchesMade(), 0);
  // The stored 45 wins over the row's 30, while "rating_popup" has nothing stored and takes its
  // row's "true".
  EXPECT_EQ(QN_Data::GetIntData("ads_interval"), 45);
  EXPECT_TRUE(QN_Data::GetBoolData("rating_popup"));
}

TEST_F(FirebaseTest, AnswerForADestroyedManagerIsDropped) {
  Script({});
  auto* firebase = AddFirebase(Asset({}));
  Frames(1);  // the dependency check is under way
  world->DestroyImmediate(firebase->GetNode());
  Seconds(2);
  EXPECT_FALSE(FirebaseManager::IsReady());
}

// One row per kind of value the fetch flow stores; "after_collap" follows the banner switch.
const std::vector<RemoteConfigData> kRows{
    {"num_up", T::NUMBER, "1"},
    {"num_down", T::NUMBER, "1"},
    {"flag", T::BOOLEAN, "false"},
    {"text", T::STRING, "x"},
    {"show_collap_ad", T::BOOLEAN, "false"},
    {"after_collap", T::NUMBER, "3"},
    {"unknown_to_server", T::NUMBER, "5"},
};
// Has no entry for "unknown_to_server". The fractions and the textual "true" make the store step
// convert: 7.9 ends up as 7, -2.5 as -2.
const nlohmann::json kServer{{"num_up", 7.9}, {"num_down", -2.5},       {"flag", "true"},
                             {"text", "hi"},  {"show_collap_ad", true}, {"after_collap", 9}};

// One fetch outcome. The signals are listed in order, and a final true means that the flow
// finished, not that server values arrived: the throttled case ends with true but has
// serverReached false.
struct FetchCase {
  const char* name;
  const char* failure;
  int failingFetches;
  std::vector<bool> signals;
  const char* firstFetchLine;
  bool serverReached;  // the value read got the server's values
};

// Each FetchCase runs as a separate test with its own fixture object.
class FetchFlowTest : public SdkFixture, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchFlowTest, StoresEveryRowThenSignals) {
  const FetchCase& c = GetParam();
  Script({{"remoteconfig", {{"failure", c.failure}, {"failingFetches", c.failingFetches}, {"values", kServer}}}});
  auto* firebase = AddFirebase(Asset(kRows));

  std::vector<bool> signals;
  bool allStoredAtSignal = false, collapAtSignal = false, bannerBeforeSignal = false;
  FirebaseManager::OnRemoteConfigFetched.Add([&](bool ok) {
    signals.push_back(ok);
    if (!ok) return;
    // Starts as false and turns true here, so a run without a successful signal fails. When the
    // server wasn't reached, the key check in the loop is skipped.
    allStoredAtSignal = true;
    for (const auto& row : kRows) allStoredAtSignal &= !c.serverReached || PlayerPrefs::HasKey(row.VariableName);
    collapAtSignal = firebase->IsGetRemoteCollap;
  });
  // afterStoredAtCheck starts as true, the opposite of what is expected, so a banner check that
  // never runs is noticed.
  bool textStoredAtCheck = false, afterStoredAtCheck = true;
  firebase->bannerCheck = [&] {
    // An earlier failed signal is allowed: with {false, true}, the check has to fall between the
    // two.
    bannerBeforeSignal = signals.empty() || !signals.back();
    // Row order matters: "text" comes before the banner switch and "after_collap" right after it,
    // so these two keys show at which row the check ran.
    textStoredAtCheck = PlayerPrefs::HasKey("text");
    afterStoredAtCheck = PlayerPrefs::HasKey("after_collap");
  };
  Seconds(3);

  EXPECT_EQ(signals, c.signals);
  EXPECT_TRUE(firebase->_isGetRemoteConfigDone);
  EXPECT_TRUE(allStoredAtSignal);
  EXPECT_TRUE(collapAtSignal);
  EXPECT_TRUE(bannerBeforeSignal);
  EXPECT_FALSE(afterStoredAtCheck);  // the banner check runs before the next row
  EXPECT_EQ(textStoredAtCheck, c.serverReached);
  EXPECT_EQ(CountLines(LogLevel::Debug, c.firstFetchLine), 1);
  if (c.serverReached) {
    EXPECT_EQ(QN_Data::GetIntData("num_up"), 7);
    EXPECT_EQ(QN_Data::GetIntData("num_down"), -2);
    EXPECT_TRUE(QN_Data::GetBoolData("flag"));
    EXPECT_EQ(QN_Data::GetStringData("text"), "hi");
    EXPECT_EQ(QN_Data::GetIntData("unknown_to_server"), 0);  // the service's static default replaced 5
  } else {
    // Never online: the designers' defaults stay in force rather than the service's zeros.
    EXPECT_EQ(QN_Data::GetIntData("num_up"), 1);
    EXPECT_FALSE(QN_Data::GetBoolData("flag"));
    EXPECT_EQ(QN_Data::GetIntData("unknown_to_server"), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchFlowTest,
    ::testing::Values(FetchCase{"Success", "none", -1, {true}, "Remote data loaded and ready (last fetch time ", true},
                      FetchCase{"FirstFails", "error", 1, {false, true}, "Fetch failed for unknown reason", true},
                      FetchCase{"Throttled", "throttled", 1, {false, true}, "Fetch throttled until ", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Readiness doesn't depend on the asset, but without rows the fetch flow stores nothing and gives
// no signal, although the server has values.
TEST_F(FirebaseTest, NoAssetStoresNothingAndNeverSignals) {
  Script({{"remoteconfig", {{"values", kServer}}}});
  AddFirebase(nullptr);
  int signals = 0;
  FirebaseManager::OnRemoteConfigFetched.Add([&](bool) { ++signals; });
  Seconds(3);
  EXPECT_TRUE(FirebaseManager::IsReady());
  EXPECT_EQ(signals, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("num_up"));
  EXPECT_EQ(CountLines(LogLevel::Warning, "====> Quorin SDK: Remote Config not set"), 2);  // start-up, value read
}

}  // namespace
