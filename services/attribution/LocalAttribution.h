#pragma once
#include <filesystem>
#include <memory>

#include "services/attribution/AttributionService.h"

namespace services {

class JsonLinesFile;
class ServiceWorker;

// The attribution stand-in: each event becomes one line of "Data/attribution.jsonl", written by
// the worker in call order. Ad revenue is a line named "ad_revenue".
class LocalAttribution : public AttributionService {
 public:
  // An empty `eventFile` keeps events out of any file (no data folder).
  LocalAttribution(ServiceWorker& worker, std::filesystem::path eventFile);
  ~LocalAttribution() override;

  void SetHost(const std::string& host) override;
  void StartAdRevenueReporting() override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(const std::string& network, const std::string& currency, double revenue,
                    const std::map<std::string, std::string>& extra) override;

  bool HasHost() const { return !host_.empty(); }
  bool ReportingAdRevenue() const { return adRevenue_; }
  int EventsSent() const { return sent_; }

 private:
  void Write(const std::string& name, const std::map<std::string, std::string>& values, double revenue,
             bool withRevenue);

  ServiceWorker& worker_;
  std::shared_ptr<JsonLinesFile> file_;
  std::string host_;
  bool adRevenue_ = false;
  bool warnedNoReporting_ = false;
  long long session_ = 0;
  int sent_ = 0;
};

}  // namespace services
