#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/WallClock.h"
#include "services/remoteconfig/RemoteValue.h"

namespace services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

// The service's record of its last fetch.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  engine::WallClock::TimePoint fetchTime{};         // of the last successful fetch
  engine::WallClock::TimePoint throttledEndTime{};  // fetches fail as throttled until then
};

// How a fetch ended, as the task of a real service would report it.
struct FetchResult {
  bool cancelled = false;
  bool faulted = false;
};

// The remote-configuration service: fetch brings the server's values, activate puts them in force,
// GetValue reads what is in force. Answers arrive on the main thread.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  // In-app defaults, in force at once for keys the activated values lack.
  virtual void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) = 0;
  // Values younger than `cacheExpirationSeconds` are kept without asking the server; 0 always asks.
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) = 0;
  // `done(true)` when fetched values that were not yet in force now are.
  virtual void Activate(std::function<void(bool)> done) = 0;
  virtual ConfigInfo Info() const = 0;
  virtual RemoteValue GetValue(const std::string& key) const = 0;
  // Whether server values have ever been put in force on this installation.
  virtual bool HasActivatedValues() const = 0;
};

}  // namespace services
