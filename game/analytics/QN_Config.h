/*
 * Holds compile-time constants only, shared so that the code which writes a preference, remote key
 * or event name and the code which reads it use the same text.
 */
#pragma once

namespace QuorinSDK {

// Constants of the SDK layer: its version, and the remote keys and attribution events it names.
struct QN_Config {
  static constexpr const char* VERSION_NAME = "1.1.10";
  static constexpr int VERSION_CODE = 10;
  static constexpr const char* EXTERNAL_DEPENDENCY_VERSION = "1.2.175";
  static constexpr const char* RELEASE_DATE = "17:00 09/08/2024 GMT+7";

  static constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
  static constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
  static constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
  static constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";

  static constexpr const char* AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
  static constexpr const char* AF_INTER_API_CALLED = "af_inters_api_called";
  static constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
  // Rewarded sends this for each request once it is initialised, the API-called event when the
  // service reports a video available, and the displayed event when one opens.
  static constexpr const char* AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
  static constexpr const char* AF_REWARD_API_CALLED = "af_rewarded_api_called";
  static constexpr const char* AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";
  // Also the preference key of the counter in QN_Data; changing the text would make existing
  // installations start again from 0.
  static constexpr const char* AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";

  static constexpr const char* QN_MEDIATION_INTERGRATED = "QN_MEDIATION_INTERGRATED";
  static constexpr const char* QN_MEDIATION_APS_INTERGRATED = "QN_MEDIATION_APS_INTERGRATED";
  // A preference key, read by QN_Data as on until something is stored.
  static constexpr const char* MEDIATION_ENABLE_AD = "mediation_enable_ad";
};

}  // namespace QuorinSDK
