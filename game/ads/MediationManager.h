#pragma once
#include <functional>

#include "game/core/QN_Singleton.h"

// Mediated interstitial, rewarded and banner ads. Until the ads land no ad is ever available:
// interstitials are skipped (the callback hears false) and rewards are refused.
class MediationManager : public QuorinSDK::QN_Singleton<MediationManager> {
 public:
  bool IsSkipResumeAds = false;

  void InitializeMediation();
  void ShowInterstitials(bool isResume, std::function<void(bool)> callback = nullptr);
  void ShowRewarded(std::function<void(bool)> callback);
  void ShowBanner(bool isEnable);
  void ResetInterstitialCountDown();
};
