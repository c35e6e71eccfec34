/*
 * Registers the ad-quality defaults at start-up and keeps the configuration from the latest
 * Initialize call in memory.
 */
#include "services/adquality/LocalAdQuality.h"

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"

namespace services {
namespace {

const bool kDefaults =
    ServiceSettings::RegisterDefaults("adquality", {{"appKey", "local-adquality-key"}, {"testMode", false}});

}  // namespace

void LocalAdQuality::Initialize(const std::string& appKey, const AdQualityConfig& config) {
  (void)kDefaults;
  // An empty key is only warned about; initialisation still succeeds.
  if (appKey.empty()) engine::Log::Warning("ad quality: initialised without an app key");
  config_ = config;
  initialized_ = true;
}

}  // namespace services
