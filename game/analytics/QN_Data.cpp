/*
 * Answers switch lookups from two layers: the configuration row supplies the preference name and
 * the default, and the preference store supplies the value that overrides it. A key without a row
 * gives 0, false or no string, even if a preference of that name exists. The interstitial counter
 * and the mediation switch bypass the rows and use the preferences directly.
 */
#include "game/analytics/QN_Data.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Config.h"
#include "game/analytics/QN_Utils.h"
#include "game/analytics/RemoteConfigData.h"

using engine::PlayerPrefs;

namespace QuorinSDK {

const RemoteConfigData* QN_Data::Row(const std::string& key) {
  FirebaseManager* manager = FirebaseManager::Instance();
  // A missing manager is treated like a missing row, so lookups made before it exists get the same
  // fallback and warning.
  const RemoteConfigData* row = manager ? manager->GetRemoteConfigData(key) : nullptr;
  if (!row) QN_Utils::Log("Fetching Remote Config Data Key " + key + " not found!", LogType::Warning);
  return row;
}

int QN_Data::ParseIntDefault(const RemoteConfigData& row) {
  const std::string& text = row.DefaultValue;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12", "+12" and
  // an empty text give 0.
  if (error != std::errc() || end != text.data() + text.size()) {
    QN_Utils::Log("Remote Config default of " + row.VariableName + " is not a decimal integer; reading 0",
                  LogType::Warning);
    return 0;
  }
  return value;
}

int QN_Data::GetIntData(const std::string& key) {
  const RemoteConfigData* row = Row(key);
  if (!row) return 0;
  if (PlayerPrefs::HasKey(row->VariableName)) return PlayerPrefs::GetInt(row->VariableName, ParseIntDefault(*row));
  return ParseIntDefault(*row);
}

bool QN_Data::GetBoolData(const std::string& key) {
  const RemoteConfigData* row = Row(key);
  if (!row) return false;
  int fallback = QN_Utils::BoolToInt(QN_Utils::StringToBool(row->DefaultValue));
  return QN_Utils::IntToBool(PlayerPrefs::GetInt(row->VariableName, fallback));
}

std::optional<std::string> QN_Data::GetStringData(const std::string& key) {
  const RemoteConfigData* row = Row(key);
  if (!row) return std::nullopt;
  return PlayerPrefs::GetString(row->VariableName, row->DefaultValue);
}

int QN_Data::GetIntDataInRange(const std::string& key, int minimum, int maximum) {
  int value = GetIntData(key);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // With bounds 10 and 60 a value of 3 becomes 10; with bounds 10 and 5 the result is 10 whatever
  // the value.
  int clamped = std::clamp(value, minimum, std::max(minimum, maximum));
  if (clamped != value) {
    QN_Utils::Log(
        "Remote Config " + key + " = " + std::to_string(value) + " is out of range; using " + std::to_string(clamped),
        LogType::Warning);
  }
  return clamped;
}

int QN_Data::AFInterDisplayedTime() {
  // A counter that grows by one per ad; a stored value beyond that range came from a damaged file.
  constexpr int kMax = 1000000;
  const int n = PlayerPrefs::GetInt(QN_Config::AF_INTER_DISPLAYED_TIMES, 0);
  if (n >= 0 && n <= kMax) return n;
  engine::Log::Warning("preference ", QN_Config::AF_INTER_DISPLAYED_TIMES, " = ", n, " is outside 0..", kMax);
  // The repaired value is written back, so the next read finds it in range: -5 becomes 0, and
  // 2000000 becomes 1000000.
  PlayerPrefs::SetInt(QN_Config::AF_INTER_DISPLAYED_TIMES, std::clamp(n, 0, kMax));
  return std::clamp(n, 0, kMax);
}
// Stores the value unchecked; the range is applied when it is read.
void QN_Data::SetAFInterDisplayedTime(int value) { PlayerPrefs::SetInt(QN_Config::AF_INTER_DISPLAYED_TIMES, value); }

bool QN_Data::MediationEnableAd() {
  // The default of 1 leaves ads enabled until a choice has been stored.
  return QN_Utils::IntToBool(PlayerPrefs::GetInt(QN_Config::MEDIATION_ENABLE_AD, 1));
}
void QN_Data::SetMediationEnableAd(bool value) {
  PlayerPrefs::SetInt(QN_Config::MEDIATION_ENABLE_AD, QN_Utils::BoolToInt(value));
}

}  // namespace QuorinSDK
