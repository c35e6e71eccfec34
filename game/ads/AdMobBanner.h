#pragma once
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/BannerTypes.h"
#include "game/core/QN_Singleton.h"
#include "services/ads/AdTypes.h"

namespace services {
class BannerView;
}

// The mobile ads service's banner view: normal on screens, collapsible in play, reloaded on a
// timer while playing.
class AdMobBanner : public QuorinSDK::QN_Singleton<AdMobBanner> {
 public:
  static constexpr double kNormalRetrySeconds = 3;

  std::string ANDROID_AD_UNIT_ID, IOS_AD_UNIT_ID;  // build settings
  bool IsDebug = false;
  BANNER_POSITION _bannerPosition = BANNER_POSITION::BOTTOM;
  services::AdRequest _adRequest;
  std::string _adUnitId;
  float _time_collap = 0;
  BANNER_TYPE _bannerType = BANNER_TYPE::NORMAL;

  AdMobBanner();
  ~AdMobBanner() override;
  void Awake() override;

  // The form is decided here from the play state; the argument is kept for callers.
  void LoadAd(BANNER_TYPE type);
  void ShowBannerCollap();
  void DestroyBannerView();

  bool HasView() const { return _bannerView != nullptr; }
  // A view with a loaded ad: the banner is on screen.
  bool IsShowingAd() const { return _bannerView && adLoaded_; }
  bool ReloadPending() const { return static_cast<bool>(_countDownReloadAd); }

 private:
  void CreateBannerView();
  float ReloadDelay() const;
  engine::Routine Reload(double delay, bool stored);

  std::unique_ptr<services::BannerView> _bannerView;
  engine::RoutineHandle _countDownReloadAd;
  engine::RoutineHandle retryNormal_;
  bool adLoaded_ = false;
};
