#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/BannerTypes.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/QN_Singleton.h"
#include "services/ads/AdTypes.h"
#include "services/analytics/AnalyticsService.h"

class AdMobBanner;

namespace services {
class AppOpenAd;
enum class AppState;
}  // namespace services

// The app-open ad (over the loading screen at launch, and on return to the app) and the choice
// between this service's banner and the mediated one.
class AppOpenAdManager : public QuorinSDK::QN_Singleton<AppOpenAdManager> {
 public:
  // A loaded ad goes stale after this long.
  static constexpr std::chrono::hours kAdLifetime{4};
  // The paid-event resend doubles its wait up to this, so a late analytics start is not missed
  // by hours.
  static constexpr double kMaxResendDelay = 64;

  float MoveY = LayoutDefaults::kBannerOffset;  // how far bottom elements rise above the banner
  bool _isShowed = false;
  bool _isForceLoad = false;
  bool IsLoadingScreenDone = false;
  std::string _testUnitId;
  std::string AndroidUnitID, IOSUnitID;
  engine::Ref<AdMobBanner> _admobBanner;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void OnDestroy() override;

  void InitAOA();
  bool CanShowAds() const;
  void ShowAppOpenAd();
  void ShowAppOpenAdInGame();
  void LoadAppOpenAd();
  void CheckShowCollapBanner();
  void ShowCollapBanner(bool isShow, BANNER_TYPE bannerType);
  // Either banner is on screen now. Screens show their strip behind it only then: with ads off,
  // no fill or no consent there is nothing to frame.
  static bool IsBannerOnScreen();

  bool IsAdAvailable() const;
  bool IsAdTimeValid() const;
  bool IsShowCollapAd() const;
  bool IsInitDone() const { return _isInitDone; }
  bool IsDisplayed() const { return _isDisplayed; }
  std::chrono::system_clock::time_point ExpireTime() const { return _expireTime; }

  // Impression logging shared with the banner: "ad_impression" now or once analytics is ready,
  // and the revenue to attribution. `format` is "Open Ads" or "Collapsible".
  void LogImpression(const services::AdValue& value, const services::ResponseInfo& info, const std::string& format);

 private:
  void ShowLoaded();
  // Shows a fresh kept ad, or loads one when nothing valid is kept.
  void ShowOrLoad();
  void AttachHandlers();
  void OnAppStateChanged(services::AppState state);
  engine::Routine Resend(std::vector<services::EventParameter> parameters, double delay, bool announce);

  std::chrono::system_clock::time_point _expireTime{};
  std::shared_ptr<services::AppOpenAd> _appOpenAd;
  bool _isAndroid = true;
  bool _isDisplayed = false;
  bool _isFirstAOA = true;
  bool _isForeground = true;
  bool _isInitDone = false;
  int appStateToken_ = 0;
};
