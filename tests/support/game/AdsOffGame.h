#pragma once
// The whole game in a fresh folder with analytics ready at once and every ad service off, so no
// full-screen ad covers a scenario's taps.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "support/game/GameHarness.h"

inline std::unique_ptr<GameHarness> MakeAdsOffGame(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  nlohmann::json s = {{"analytics", {{"checkLatency", 0.1}}}, {"ads", {{"enabled", false}}}};
  std::ofstream(dir / "services.json") << s.dump(2);
  HarnessOptions options;
  options.dataDir = dir;
  return std::make_unique<GameHarness>(options);
}
