#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "services/analytics/AnalyticsService.h"

namespace services {

class JsonLinesFile;
class ServiceSettings;
class ServiceWorker;

struct LocalAnalyticsSettings {
  DependencyStatus dependencies = DependencyStatus::Available;
  double checkLatency = 0.3;  // seconds of the engine's unscaled clock
  std::string appName = "[DEFAULT]";

  static LocalAnalyticsSettings From(const ServiceSettings& settings);
};

// The analytics stand-in: the dependency check answers as the settings say after their latency,
// and each event becomes one line of the event file ("Data/analytics.jsonl"), written by the
// worker in call order.
class LocalAnalytics : public AnalyticsService {
 public:
  // An empty `eventFile` keeps events out of any file (no data folder).
  LocalAnalytics(ServiceWorker& worker, LocalAnalyticsSettings settings, std::filesystem::path eventFile);
  ~LocalAnalytics() override;

  void CheckAndFixDependencies(DependencyCallback done) override;
  AnalyticsApp DefaultApp() const override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {}) override;
  void SetSessionTimeout(double seconds) override;

  long long Session() const { return session_; }
  int EventsLogged() const { return eventsLogged_; }

 private:
  ServiceWorker& worker_;
  LocalAnalyticsSettings settings_;
  std::shared_ptr<JsonLinesFile> file_;
  bool checked_ = false;
  double sessionTimeout_ = 30 * 60;
  long long session_ = 0;
  double lastEventAt_ = 0;
  int eventsLogged_ = 0;
};

}  // namespace services
