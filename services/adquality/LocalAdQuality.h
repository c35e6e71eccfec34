#pragma once
#include "services/adquality/AdQualityService.h"

namespace services {

// Accepts the calls and remembers the configuration; nothing leaves the device.
class LocalAdQuality : public AdQualityService {
 public:
  void Initialize(const std::string& appKey, const AdQualityConfig& config) override;
  bool Initialized() const override { return initialized_; }
  AdQualityConfig Config() const override { return config_; }

 private:
  bool initialized_ = false;
  AdQualityConfig config_;
};

}  // namespace services
