#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/RemoteConfigData.h"

namespace QuorinSDK {

// The designers' list of remote switches: key, type and default, in their order. A JSON text
// asset: {"_data": [{"VariableName": "ads_interval", "Type": 0, "DefaultValue": "30"}, ...]}, with
// Type as the DATA_TYPE number or its name.
class QN_RemoteConfig {
 public:
  static constexpr const char* kResourcePath = "RemoteConfig/RemoteConfigData";

  // None when the asset is missing or is not such a list. Rows that cannot be used are skipped
  // with a warning each.
  static std::shared_ptr<const QN_RemoteConfig> Load(const std::string& resourcePath = kResourcePath);
  static std::shared_ptr<const QN_RemoteConfig> Parse(const std::string& json, const std::string& origin);

  explicit QN_RemoteConfig(std::vector<RemoteConfigData> rows) : _data(std::move(rows)) {}

  const std::vector<RemoteConfigData>& Data() const { return _data; }
  // The first row named exactly `key`, or none.
  const RemoteConfigData* Find(const std::string& key) const;

 private:
  std::vector<RemoteConfigData> _data;
};

}  // namespace QuorinSDK
