#pragma once
#include <string>

namespace services {

// The game-analytics reporting service. The game only initialises it.
class GameAnalyticsService {
 public:
  virtual ~GameAnalyticsService() = default;
  // Keys come from the settings (never logged).
  virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
  virtual bool Initialized() const = 0;
};

}  // namespace services
