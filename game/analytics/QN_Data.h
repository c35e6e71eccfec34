#pragma once
#include <optional>
#include <string>

namespace QuorinSDK {

struct RemoteConfigData;

// Typed reads of the remote switches. A read never fails: it answers from the preference store,
// where the last fetched value is kept under the key's own name, else from the asset's default.
// A key that is not a row of the asset reads as 0, false or none, with a warning.
class QN_Data {
 public:
  static int GetIntData(const std::string& key);
  static bool GetBoolData(const std::string& key);
  static std::optional<std::string> GetStringData(const std::string& key);

  // For switches used as durations or counts: remote values are stored as the server sent them,
  // so a reader that cannot take a negative or huge one asks for it clamped (with a warning).
  static int GetIntDataInRange(const std::string& key, int minimum, int maximum);

  // Interstitials opened on this installation ("af_inters_displayed_times").
  static int AFInterDisplayedTime();
  static void SetAFInterDisplayedTime(int value);
  // "mediation_enable_ad", 1 unless set.
  static bool MediationEnableAd();
  static void SetMediationEnableAd(bool value);

  // A NUMBER default as the designers wrote it: a decimal integer, else 0 with a warning.
  static int ParseIntDefault(const RemoteConfigData& row);

 private:
  static const RemoteConfigData* Row(const std::string& key);
};

}  // namespace QuorinSDK
