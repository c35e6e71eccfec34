#pragma once
#include <string>

#include "engine/core/Component.h"

namespace QuorinSDK {

// Starts the ad-quality reporting service with the key and test mode from the settings.
class AdQuality : public engine::Component {
 public:
  std::string APP_KEY;  // a setting; never logged
  bool _testMode = false;

  void Awake() override;
};

}  // namespace QuorinSDK

using QuorinSDK::AdQuality;
