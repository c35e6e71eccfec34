/*
 * Logs events through the local analytics and attribution services, then reads their JSON-lines
 * files back and checks names, parameters, time and session. The fixture fixes the wall clock, so
 * time stamps can be compared exactly, and its line reader flushes the services before it opens a
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/WallClock.h"
#include "services/ServiceWorker.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/attribution/LocalAttribution.h"
#include "support/ServicesFixture.h"

using namespace services;

namespace {

class EventFilesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // A sys_days value is midnight UTC, which is why the first event's time can be compared as a
    // whole string.
    engine::WallClock::Set(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23});
  }
  void TearDown() override {
    // The wall clock is shared by the process, so a fixed date left in place would carry over into
    // later tests.
    engine::WallClock::UseSystem();
    ServicesFixture::TearDown();
  }
  // Flushing comes first so that queued lines are on disk before the read. The ordered JSON type
  // keeps keys as written, where the plain one would sort them. A missing file gives an empty
  // list, and a malformed line throws.
  std::vector<nlohmann::ordered_json> Lines(const char* file) {
    Services::Flush();
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
};

TEST_F(EventFilesTest, AnalyticsLinesKeepParameterOrderAndSessions) {
  LocalAnalytics analytics(Services::Worker(), {}, dir / "Data" / "analytics.jsonl");
  analytics.SetSessionTimeout(5);
  analytics.LogEvent("ad_impression", {{"ad_platform", std::string("mediation")},
                                       {"ad_source", std::string("local")},
                                       {"currency", std::string("USD")},
                                       {"value", 0.0125}});
  // 3 s is under the 5 s time-out, so the second event shares the first one's session; the 6 s gap
  // later starts a new one.
  Seconds(3);
  analytics.LogEvent("start_level_1");
  engine::WallClock::Advance(std::chrono::seconds(60));
  Seconds(6);  // longer than the session time-out without an event
  analytics.LogEvent("start_level_2");

  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> keys, params;
  for (auto it = lines[0].begin(); it != lines[0].end(); ++it) keys.push_back(it.key());
  for (auto it = lines[0]["parameters"].begin(); it != lines[0]["parameters"].end(); ++it) params.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "parameters", "time", "uptime", "session"}));
  EXPECT_EQ(params, (std::vector<std::string>{"ad_platform", "ad_source", "currency", "value"}));
  EXPECT_TRUE(lines[0]["parameters"]["value"].is_number_float());
  EXPECT_EQ(lines[0]["time"], "2026-12-23T00:00:00.000Z");
  // An event without parameters still writes an empty object, not null.
  EXPECT_EQ(lines[1]["parameters"], nlohmann::ordered_json::object());
  EXPECT_EQ(lines[1]["session"], lines[0]["session"]);
  EXPECT_NE(lines[2]["session"], lines[1]["session"]);
}

TEST_F(EventFilesTest, AttributionLinesCarryTheirValues) {
  LocalAttribution attribution(Services::Worker(), dir / "Data" / "attribution.jsonl");
  attribution.SendEvent("completed_level_1", {});
  attribution.StartAdRevenueReporting();
  attribution.LogAdRevenue("local", "USD", 0.02, {{"ad_unit", "banner"}});
  auto lines = Lines("attribution.jsonl");
  // Two lines for three calls: starting the revenue reporting writes none of its own.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "completed_level_1");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::ordered_json::object());
  EXPECT_EQ(lines[1]["name"], "ad_revenue");
  EXPECT_EQ(lines[1]["parameters"]["currency"], "USD");
  EXPECT_DOUBLE_EQ(lines[1]["parameters"]["revenue"].get<double>(), 0.02);
}

}  // namespace
