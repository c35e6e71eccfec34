#pragma once
#include <string>

namespace services {

struct AdQualityConfig {
  bool testMode = false;
  int logLevel = 0;
};

// The ad-quality reporting service. The game only initialises it.
class AdQualityService {
 public:
  virtual ~AdQualityService() = default;
  // The app key comes from the settings (never logged).
  virtual void Initialize(const std::string& appKey, const AdQualityConfig& config) = 0;
  virtual bool Initialized() const = 0;
  virtual AdQualityConfig Config() const = 0;
};

}  // namespace services
