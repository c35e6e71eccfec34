/*
 * Stands in for the reporting service by recording that Initialize was called, using the keys for
 * nothing but an emptiness check.
 */
#include "services/gameanalytics/LocalGameAnalytics.h"

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

namespace services {
namespace {

const bool kDefaults = ServiceSettings::RegisterDefaults(
    "gameanalytics", {{"gameKey", "local-game-key"}, {"secretKey", "local-secret-key"}});

}  // namespace

void LocalGameAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
  (void)kDefaults;
  // Missing keys bring a warning only; Initialized() still turns true.
  if (gameKey.empty() || secretKey.empty()) engine::Log::Warning("game analytics: initialised without its keys");
  initialized_ = true;
}

}  // namespace services
