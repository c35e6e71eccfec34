/*
 * Checks how remote config values are converted, fetched, activated and stored, with no real
 * server behind them. The fixture builds a LocalRemoteConfig on the shared service worker, and a
 * fetch is asynchronous, so tests must step frames until its callback runs. Fetched values change
 * nothing until Activate is called; from then on they win over defaults and are kept in a file
 * that a later instance reads. The final test feeds that file's text straight to the parser, with
 * no worker or fixture.
 */
#include <gtest/gtest.h>

#include "services/ServiceWorker.h"
#include "services/remoteconfig/LocalRemoteConfig.h"
#include "support/ServicesFixture.h"

using namespace services;

namespace {

// Text converts by its content: "12" is a number but not a true word, so it reads as 12 and false,
// while "yes" reads as 0 and true. A value with no sensible conversion gives 0 and false, and an
// array still has its JSON text as a string.
TEST(RemoteValueTest, ConversionsNeverThrow) {
  struct Case {
    nlohmann::json value;
    double asDouble;
    bool asBool;
    std::string asString;
  };
  const Case cases[] = {
      {7.9, 7.9, true, "7.9"},   {-2.5, -2.5, true, "-2.5"},
      {"12", 12, false, "12"},   {"yes", 0, true, "yes"},
      {"TRUE", 0, true, "TRUE"}, {"off", 0, false, "off"},
      {true, 1, true, "true"},   {"abc", 0, false, "abc"},
      {nullptr, 0, false, ""},   {nlohmann::json::array(), 0, false, "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    RemoteValue v(c.value, ValueSource::Remote);
    EXPECT_DOUBLE_EQ(v.AsDouble(), c.asDouble);
    EXPECT_EQ(v.AsBool(), c.asBool);
    EXPECT_EQ(v.AsString(), c.asString);
  }
}

class RemoteConfigTest : public ServicesFixture {
 protected:
  // The file path is the same for each call within a test, so a second instance sees what the
  // first one stored. That is how a relaunch is played out.
  std::unique_ptr<LocalRemoteConfig> Make(LocalRemoteConfigSettings s) {
    return std::make_unique<LocalRemoteConfig>(Services::Worker(), s, dir / "Data" / "remote_config.json");
  }
  // Fetches and waits; returns the status it left.
  ConfigInfo FetchNow(LocalRemoteConfig& remote, bool* faulted = nullptr) {
    // `faulted` is written only when the callback runs, so callers set it beforehand.
    bool done = false;
    remote.Fetch(0, [&](FetchResult r) {
      done = true;
      if (faulted) *faulted = r.faulted;
    });
    // Steps one frame at a time and stops as soon as the answer is in. The limit of 600 frames is
    // ten seconds at 60 frames a second, so a lost answer fails the test below and does not hang
    // it.
    for (int i = 0; i < 600 && !done; ++i) Frames(1);
    EXPECT_TRUE(done);
    return remote.Info();
  }
};

TEST_F(RemoteConfigTest, ActivatedValuesAreInForceAndKeptForTheNextLaunch) {
  LocalRemoteConfigSettings s;
  s.fetchLatency = 0.5;
  s.serverValues = {{"ads_interval", 45}};
  auto remote = Make(s);
  remote->SetDefaults({{"draw_theme", 1}});
  // Neither a server value nor a default is known for this key yet, so the source is Static.
  EXPECT_EQ(remote->GetValue("ads_interval").Source(), ValueSource::Static);
  EXPECT_EQ(remote->GetValue("draw_theme").Source(), ValueSource::Default);

  EXPECT_EQ(FetchNow(*remote).lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(remote->GetValue("ads_interval").Source(), ValueSource::Static);  // fetched, not yet active
  bool changed = false;
  // The callback tells whether activation changed anything; five frames give it time to run before
  // the check.
  remote->Activate([&](bool c) { changed = c; });
  Frames(5);
  EXPECT_TRUE(changed);
  EXPECT_EQ(remote->GetValue("ads_interval").AsDouble(), 45);
  EXPECT_EQ(remote->GetValue("draw_theme").AsDouble(), 1);

  // The flush comes before the second instance is built, since that one has no server values and
  // never fetches: the 45 it reports can come only from the file.
  Services::Flush();
  auto next = Make(LocalRemoteConfigSettings{});  // next launch, before any fetch
  EXPECT_TRUE(next->HasActivatedValues());
  EXPECT_EQ(next->GetValue("ads_interval").Source(), ValueSource::Remote);
  EXPECT_EQ(next->GetValue("ads_interval").AsDouble(), 45);
}

// Each case runs a series of fetches on one instance, with a wait before each and the status
// expected after it. A `failingFetches` of 1 fails the first fetch only, and -1 fails all three in
// its case.
TEST_F(RemoteConfigTest, FailuresAndThrottling) {
  struct Case {
    const char* name;
    FetchFailureReason failure;
    int failingFetches;
    std::vector<double> waitsBefore;  // seconds before each fetch
    std::vector<LastFetchStatus> statuses;
  };
  using S = LastFetchStatus;
  // In the throttle case the first failure opens a window of 10 seconds. The fetch 2 seconds later
  // falls inside it and fails too; the one 9 seconds after that comes at about 11 seconds and
  // succeeds. A refused fetch must therefore not restart the window, or it would last until about
  // 12 seconds.
  const Case cases[] = {
      {"error once", FetchFailureReason::Error, 1, {0, 0}, {S::Failure, S::Success}},
      {"error always", FetchFailureReason::Error, -1, {0, 0, 0}, {S::Failure, S::Failure, S::Failure}},
      {"throttle window", FetchFailureReason::Throttled, 1, {0, 2, 9}, {S::Failure, S::Failure, S::Success}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalRemoteConfigSettings s;
    s.fetchLatency = 0.2;
    s.failure = c.failure;
    s.failingFetches = c.failingFetches;
    s.throttleSeconds = 10;
    auto remote = std::make_unique<LocalRemoteConfig>(Services::Worker(), s, std::filesystem::path());
    for (size_t i = 0; i < c.statuses.size(); ++i) {
      Seconds(c.waitsBefore[i]);
      bool faulted = false;
      ConfigInfo info = FetchNow(*remote, &faulted);
      EXPECT_EQ(info.lastFetchStatus, c.statuses[i]) << "fetch " << i;
      EXPECT_EQ(faulted, c.statuses[i] == S::Failure);
      if (c.statuses[i] == S::Failure) {
        EXPECT_EQ(info.lastFetchFailureReason, c.failure);
      }
    }
    // Even the cases that end in a successful fetch hold no activated values, because Activate was
    // never called.
    EXPECT_FALSE(remote->HasActivatedValues());
  }
}

}  // namespace

// The activated file as the next launch reads it: damage of any kind (deep nesting included) is
// refused so the file is moved aside; a fetch time beyond the clock's range is clamped.
TEST(RemoteConfigActivated, DamagedOrHostileFilesAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    long long fetchTimeMs;
  };
  // Accepted times end up between 0 and 4102444800000. The unsigned case is the largest 64-bit
  // value, which would turn into -1 if it were converted to signed before the comparison, and
  // would then clamp to 0 instead of the upper bound. A missing time is no damage and reads as 0.
  const Case cases[] = {
      {"plain", R"({"values": {"a": 1}, "fetchTimeMs": 1700000000000})", true, 1700000000000},
      {"no time", R"({"values": {}})", true, 0},
      {"time far beyond the clock", R"({"values": {}, "fetchTimeMs": 9223372036854775807})", true, 4102444800000},
      {"unsigned time", R"({"values": {}, "fetchTimeMs": 18446744073709551615})", true, 4102444800000},
      {"negative time", R"({"values": {}, "fetchTimeMs": -5})", true, 0},
      {"values not an object", R"({"values": [1]})", false, 0},
      {"not JSON", "{\"values\": ", false, 0},
      {"deep values", "{\"values\": {\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}}", false, 0},
  };
  for (const Case& c : cases) {
    const auto got = services::LocalRemoteConfig::ParseActivated(c.text);
    EXPECT_EQ(got.has_value(), c.accepted) << c.name;
    if (got) EXPECT_EQ(got->fetchTimeMs, c.fetchTimeMs) << c.name;
  }
}
