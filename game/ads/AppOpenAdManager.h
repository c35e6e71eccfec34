#pragma once
#include "game/core/BannerTypes.h"
#include "game/core/QN_Singleton.h"

// App-open ads and the collapsible banner. Until the ads land there is never an ad to show, and
// the launch window is closed at once so the loading screen does not wait for one.
class AppOpenAdManager : public QuorinSDK::QN_Singleton<AppOpenAdManager> {
 public:
  float MoveY = 100;  // how far bottom elements rise above the banner
  bool _isShowed = false;
  bool _isForceLoad = false;
  bool IsLoadingScreenDone = false;

  void Configure(engine::TemplateReader& reader) override;
  void InitAOA();
  bool CanShowAds() const { return false; }
  void ShowAppOpenAd();
  void ShowAppOpenAdInGame();
  void CheckShowCollapBanner();
  void ShowCollapBanner(bool isShow, BANNER_TYPE bannerType);
};
