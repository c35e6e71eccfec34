#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/BannerTypes.h"
#include "game/core/QN_Singleton.h"
#include "services/analytics/AnalyticsService.h"

class Interstitials;
class Rewarded;
class Banner;

namespace services {
struct ImpressionData;
}

// The one front of the mediated ads: interstitials, rewarded videos and the banner, the
// return-to-app ad, and the paid impressions reported to analytics and attribution.
class MediationManager : public QuorinSDK::QN_Singleton<MediationManager> {
 public:
  // Impressions held while analytics is not ready; past this many the oldest go (an offline run
  // must not grow without bound).
  static constexpr size_t kMaxHeldImpressions = 200;
  static constexpr float kScreenShotSeconds = 0.5f;
  static constexpr double kReturnCheckDelay = 0.5;

  static inline engine::Event<bool> onAdsStateChange;
  static bool IsShowingAds() { return isShowingAds_; }
  static inline bool IsSkipResumeAds = true;
  static inline bool IsResumeBanner = false;

  float countTimeCheckScreenShot = 0;
  int stateCheckScreenShot = 0;  // 0 idle, 1 focus lost, 2 lost for 0.5 s while frames ran

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  void InitializeMediation();
  void ShowInterstitials(bool isResume, std::function<void(bool)> callback = nullptr);
  void ShowRewarded(std::function<void(bool)> callback);
  void ShowBanner(bool isEnable);
  void ReloadInitBanner();
  void ResetInterstitialCountDown();
  static void ToggleIsShowingAds(bool isShowing);

  // The banner's edge, a build setting (bottom unless "ads.bannerPosition" says "top").
  static ::BANNER_POSITION BANNER_POSITION();
  static bool IsInitBanner() { return isInitBanner_; }
  static void SetInitBanner(bool value) { isInitBanner_ = value; }

  Interstitials* InterAd() const { return _interAd.Get(); }
  Rewarded* RewardAd() const { return _rewardAd.Get(); }
  Banner* BannerAd() const { return _bannerAd.Get(); }
  size_t HeldImpressions() const { return _listTempImpressionData.size(); }

 private:
  void OnImpression(const services::ImpressionData& data);
  void SendHeldImpressions();
  engine::Routine ReturnCheck();
  static void RegisterReset();

  engine::Ref<Interstitials> _interAd;
  engine::Ref<Rewarded> _rewardAd;
  engine::Ref<Banner> _bannerAd;
  std::vector<std::vector<services::EventParameter>> _listTempImpressionData;
  int firebaseToken_ = 0, impressionToken_ = 0, initToken_ = 0;
  bool initialised_ = false;

  static inline bool isShowingAds_ = false;
  static inline bool isInitBanner_ = false;
};
