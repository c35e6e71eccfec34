/*
 * Gives service tests a complete small environment: a stepped world, preferences, services writing
 * to a temporary folder, and a record of log lines. SetUp opens the preferences before the
 * services are pointed at the folder, and TearDown takes things apart so that nothing is destroyed
 * while still in use. Tests usually call Script to set latencies, step time with Seconds or
 * Frames, and then read event files or count log lines.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// A world, a preference store and the service stand-ins in a temporary folder, with scripted
// service settings and every log line kept.
class ServicesFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dir = UniqueTempDir("pomelle_sdk");
    std::filesystem::create_directories(dir);
    OpenPrefs();
    services::Services::UseDataFolder(dir);
    listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      std::lock_guard lock(linesMutex);  // the service worker may log too
      lines.push_back({level, line});
    });
  }
  // The order matters. The listener refers to this fixture, so it goes first; the preferences are
  // detached from PlayerPrefs before they are freed; the folder goes last, once nothing here uses
  // it.
  void TearDown() override {
    engine::Log::RemoveListener(listener);
    EngineFixture::TearDown();
    services::Services::Reset();
    engine::PlayerPrefs::Use(nullptr);
    prefs.reset();
    std::filesystem::remove_all(dir);
  }

  // Can be called again within a test to reload the preferences from disk. PlayerPrefs gets a raw
  // pointer, so it is detached before the assignment destroys the old store.
  void OpenPrefs() {
    engine::PlayerPrefs::Use(nullptr);
    prefs = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
    prefs->Load();
    engine::PlayerPrefs::Use(prefs.get());
  }
  // Fast services unless a test says otherwise.
  static void Script(nlohmann::json overrides) {
    nlohmann::json doc = {
        {"analytics", {{"checkLatency", 0.1}}},
        {"remoteconfig", {{"fetchLatency", 0.2}, {"activateLatency", 0.05}, {"values", nlohmann::json::object()}}}};
    // A merge patch goes key by key: overriding analytics.checkLatency leaves remoteconfig as it
    // is, and a null removes a key.
    doc.merge_patch(overrides);
    services::ServiceSettings::Use(doc);
  }
  // Rounds to the nearest frame at 60 a second, so 0.1 gives 6.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  std::vector<std::string> EventNames(const char* file) const {
    // Queued lines must reach the disk before the file is read. A line that is not JSON or has no
    // name throws, which fails the test.
    services::Services::Flush();
    std::vector<std::string> names;
    std::ifstream in(dir / "Data" / file);
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
  }
  int CountLines(engine::LogLevel level, const std::string& part) const {
    std::lock_guard lock(linesMutex);
    int n = 0;
    for (const auto& [l, text] : lines) n += l == level && text.find(part) != std::string::npos;
    return n;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::PreferenceStore> prefs;
  // Guards `lines`; mutable so that the const CountLines can lock it.
  mutable std::mutex linesMutex;
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  int listener = 0;
};
