#pragma once
#include "services/gameanalytics/GameAnalyticsService.h"

namespace services {

// Accepts the calls and remembers that it was set up; nothing leaves the device.
class LocalGameAnalytics : public GameAnalyticsService {
 public:
  void Initialize(const std::string& gameKey, const std::string& secretKey) override;
  bool Initialized() const override { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace services
