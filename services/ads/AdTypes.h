#pragma once
#include <map>
#include <optional>
#include <string>

namespace services {

// What a failed load or show reports.
struct AdError {
  int code = 0;
  std::string message;
};

enum class BannerPlacement { Top, Bottom };

// One paid impression as the mediation service reports it. `revenue` is absent when the network
// gave no figure.
struct ImpressionData {
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  std::string adUnit;
  std::optional<double> revenue;
};

// A paid event of the mobile ads service: micros of the currency.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

// The adapter that served a mobile ads load.
struct AdapterResponseInfo {
  std::string adSourceName;
  std::string adSourceId;
};

struct ResponseInfo {
  std::string responseId;
  AdapterResponseInfo loadedAdapter;
  std::string ToString() const {
    return "{ResponseId: " + responseId + ", Adapter: " + loadedAdapter.adSourceName + "}";
  }
};

struct AdapterStatus {
  enum class State { NotReady, Ready };
  State initializationState = State::NotReady;
  std::string description;
};

// A mobile ads request; banners carry their form in the extras.
struct AdRequest {
  std::map<std::string, std::string> extras;
};

}  // namespace services
