/*
 * Reads the key and the test flag when the component wakes and passes them straight to the
 * ad-quality service.
 */
#include "game/analytics/AdQuality.h"

#include "engine/core/ComponentRegistry.h"
#include "game/analytics/QN_Utils.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/adquality/AdQualityService.h"

POMELLE_REGISTER_COMPONENT(AdQuality)

namespace QuorinSDK {

void AdQuality::Awake() {
  const services::ServiceSettings& settings = services::ServiceSettings::Current();
  // Without a setting the key is empty, and Initialize is still called with it.
  APP_KEY = settings.Text("adquality", "appKey", "");
  _testMode = settings.Flag("adquality", "testMode", false);
  QN_Utils::LogDebug(std::string("=====> AdQuality Initialize With Test Mode ") + QN_Utils::BoolText(_testMode));
  services::AdQualityConfig config;
  config.testMode = _testMode;
  // Test mode raises the log level from 0 to 3.
  config.logLevel = _testMode ? 3 : 0;
  services::Services::AdQuality().Initialize(APP_KEY, config);
}

}  // namespace QuorinSDK
