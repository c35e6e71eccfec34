#pragma once
#include <map>
#include <string>

namespace services {

// The attribution service: install and in-app events, and the ad revenue it is told about.
class AttributionService {
 public:
  virtual ~AttributionService() = default;

  // The endpoint host events go to (a setting; never logged).
  virtual void SetHost(const std::string& host) = 0;
  virtual void StartAdRevenueReporting() = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void LogAdRevenue(const std::string& network, const std::string& currency, double revenue,
                            const std::map<std::string, std::string>& extra) = 0;
};

}  // namespace services
