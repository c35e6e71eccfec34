/*
 * Plays the analytics layer inside the whole game over two launches that share one data directory.
 * The first launch has working services: an event sent too early is held, a session event follows
 * after two minutes, and the fetched switches are stored. The second launch has its dependencies
 * fail, so the same switches must come from storage. Meanwhile a listener gathers the log, which
 * is searched at the end for configured keys.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/SDKManager.h"
#include "services/Services.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using QuorinSDK::QN_Data;
namespace fs = std::filesystem;

namespace {

class AnalyticsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_analytics_game");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Registered before a game exists, so lines logged during start-up are gathered as well.
    listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it is removed first, before the game's
    // shutdown and the end of the fixture.
    engine::Log::RemoveListener(listener);
    game.reset();
    fs::remove_all(dir);
  }
  // The keys and the host share the word SECRET, so one search of the log covers them all.
  void WriteServices(const std::string& dependencies) {
    nlohmann::json s = {
        {"analytics", {{"dependencies", dependencies}, {"checkLatency", 0.4}}},
        {"remoteconfig",
         {{"fetchLatency", 0.5}, {"values", {{"ads_interval", 45}, {"show_open_ads_first_open", true}}}}},
        {"attribution", {{"devKey", "SECRET-DEV-KEY"}, {"endpointHost", "SECRET-HOST"}}},
        {"adquality", {{"appKey", "SECRET-APP-KEY"}}},
        {"ads", {{"enabled", false}}}};  // only this layer's own events in the files
    std::ofstream(dir / "services.json") << s.dump(2);
  }
  std::vector<nlohmann::json> Events(const char* file) {
    // Events may still be waiting to be written; without the flush the file could be short. A file
    // that doesn't exist gives an empty list, and a malformed line makes parse throw.
    services::Services::Flush();
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  fs::path dir;
  std::unique_ptr<GameHarness> game;
  std::mutex mutex;
  std::vector<std::string> lines;
  int listener = 0;
};

TEST_F(AnalyticsScenario, EventsReachTheFilesAndStoredSwitchesHoldAtTheNextLaunch) {
  WriteServices("available");
  HarnessOptions options;
  options.dataDir = dir;
  game = std::make_unique<GameHarness>(options);
  ASSERT_TRUE(game->Start());
  // The designers' default before anything was fetched: no ad on a first launch.
  EXPECT_FALSE(QN_Data::GetBoolData("show_open_ads_first_open"));
  SDKManager::AddTrackingEvent("before_ready");
  SDKManager::PushAFEvent("completed_level_1");
  // Covers the 0.4 s check plus the 120 s session timer, with a few seconds to spare.
  game->AdvanceSeconds(125);

  // The game sends its own events too; this layer's are checked by name and order.
  auto named = [](const std::vector<nlohmann::json>& lines, const std::string& name) {
    // Returns an iterator into the caller's vector, so pass a named vector that lives on, not the
    // result of Events directly.
    return std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) { return l["name"] == name; });
  };
  auto analytics = Events("analytics.jsonl");
  auto held = named(analytics, "before_ready"), session = named(analytics, "session_2m");
  ASSERT_NE(held, analytics.end());
  ASSERT_NE(session, analytics.end());
  // Both iterators point into the same vector, so comparing them compares positions in the file.
  EXPECT_LT(held, session) << "the held event is sent first, when the service becomes ready";
  for (const auto& line : analytics) {
    for (const char* key : {"parameters", "time", "uptime", "session"}) EXPECT_TRUE(line.contains(key)) << key;
  }
  EXPECT_GT((*session)["uptime"].get<double>(), 120.0);
  auto attribution = Events("attribution.jsonl");
  auto completed = named(attribution, "completed_level_1");
  ASSERT_NE(completed, attribution.end());
  EXPECT_TRUE((*completed)["parameters"].empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ads_interval", -1), 45);
  EXPECT_TRUE(QN_Data::GetBoolData("show_open_ads_first_open"));

  // Next launch offline: the switches stored last time answer from the first frame.
  WriteServices("unavailable_missing");
  ASSERT_TRUE(game->Restart());
  // Asked before a frame has run, then again after 3 s, so the failed check must not disturb the
  // stored value either.
  EXPECT_EQ(QN_Data::GetIntData("ads_interval"), 45);
  game->AdvanceSeconds(3);
  EXPECT_FALSE(FirebaseManager::IsReady());
  EXPECT_EQ(QN_Data::GetIntData("ads_interval"), 45);
  game->Stop();

  // Taken after Stop: the listener locks this same mutex for each line, so logging from this
  // thread while holding it would deadlock.
  std::lock_guard lock(mutex);
  for (const std::string& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  std::ifstream in(dir / "services.json");
  EXPECT_EQ(nlohmann::json::parse(in)["attribution"]["endpointHost"], "SECRET-HOST");  // the tester's file stays
}

}  // namespace
