#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "services/remoteconfig/RemoteConfigService.h"

namespace services {

class ServiceSettings;
class ServiceWorker;

struct LocalRemoteConfigSettings {
  double fetchLatency = 0.8;  // seconds of the engine's unscaled clock
  double activateLatency = 0.05;
  FetchFailureReason failure = FetchFailureReason::None;  // how failing fetches fail
  int failingFetches = -1;                                // how many fetches of a run fail; -1: every one
  double throttleSeconds = 60;                            // a throttled fetch keeps later ones throttled this long
  nlohmann::json serverValues = nlohmann::json::object();

  static LocalRemoteConfigSettings From(const ServiceSettings& settings);
};

// The remote-configuration stand-in. The "server" is the settings' "values" object; fetches fail
// or are throttled as the settings say. Activated values are kept in the data folder, as the real
// service keeps them on the device, so a launch whose fetch fails still reports the last ones.
class LocalRemoteConfig : public RemoteConfigService {
 public:
  // An empty `activatedFile` keeps activated values in memory only.
  LocalRemoteConfig(ServiceWorker& worker, LocalRemoteConfigSettings settings, std::filesystem::path activatedFile);

  void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) override;
  void Activate(std::function<void(bool)> done) override;
  ConfigInfo Info() const override;
  RemoteValue GetValue(const std::string& key) const override;
  bool HasActivatedValues() const override { return hasActivated_; }

  int FetchesMade() const { return fetches_; }

  // The activated file's contents: none when it is damaged (not JSON, too deep, no "values").
  struct Activated {
    nlohmann::json values;
    long long fetchTimeMs = 0;  // clamped into the clock's range
  };
  static std::optional<Activated> ParseActivated(std::string_view text);

 private:
  void LoadActivated();

  ServiceWorker& worker_;
  LocalRemoteConfigSettings settings_;
  std::filesystem::path activatedFile_;
  std::map<std::string, nlohmann::json> defaults_;
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  bool fetchedPending_ = false;  // fetched values not yet activated
  bool hasActivated_ = false;
  ConfigInfo info_;
  bool everFetched_ = false;
  int inFlight_ = 0;
  int fetches_ = 0;
  int failed_ = 0;
  double throttledUntil_ = -1;  // unscaled clock
  double lastFetchAt_ = -1;
};

}  // namespace services
