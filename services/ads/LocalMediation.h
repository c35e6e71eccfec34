#pragma once
#include <memory>
#include <random>
#include <string>

#include "services/ads/MediationService.h"

namespace services {

class BannerStripOverlay;
class FullScreenAdOverlay;
class ServiceSettings;
class ServiceWorker;

struct LocalMediationSettings {
  bool enabled = true;       // the "ads" switch: off, every load fails
  double initLatency = 0.5;  // seconds of the engine's unscaled clock
  double loadLatency = 1.5;
  double fillRate = 1;      // chance that a load fills
  double showFailRate = 0;  // chance that a show fails
  double revenue = 0.0025;  // per impression in USD; negative: impressions carry no revenue
  std::string network = "SampleNetwork";
  std::string instanceName = "Bidding";
  std::string instanceId = "0";
  double interstitialSeconds = 5;
  double rewardedSeconds = 15;

  static LocalMediationSettings From(const ServiceSettings& settings);
};

// The mediation stand-in. Loads answer after their latency and fill by the fill rate (drawn from
// a generator seeded by the game's seed, so a run repeats); shows open a full-screen sample ad;
// the banner is a strip. Each shown ad reports one impression.
class LocalMediation : public MediationService {
 public:
  LocalMediation(ServiceWorker& worker, LocalMediationSettings settings);
  ~LocalMediation() override;

  std::string PluginVersion() const override { return "local-8.4.0"; }
  void ValidateIntegration() override;
  void SetConsent(bool granted) override { consent_ = granted; }
  void SetMetaData(const std::string& key, const std::string& value) override;
  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  void SetInterstitialHandlers(InterstitialHandlers handlers) override { inter_ = std::move(handlers); }
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interReady_; }
  void ShowInterstitial() override;

  void SetRewardedHandlers(RewardedHandlers handlers) override { reward_ = std::move(handlers); }
  bool IsRewardedVideoAvailable() const override { return rewardReady_; }
  void ShowRewardedVideo() override;

  void SetBannerHandlers(BannerHandlers handlers) override { banner_ = std::move(handlers); }
  void LoadBanner(BannerPlacement placement) override;
  void DisplayBanner() override;
  void HideBanner() override;

  // For tests and testers.
  bool Initialized() const { return initialized_; }
  int InterstitialLoads() const { return interLoads_; }
  int BannerLoads() const { return bannerLoads_; }
  bool BannerShown() const;
  bool Consent() const { return consent_; }
  std::string MetaData(const std::string& key) const;
  FullScreenAdOverlay& Screen() { return *screen_; }
  BannerStripOverlay& Strip() { return *strip_; }
  LocalMediationSettings& Settings() { return settings_; }

 private:
  bool Fills();
  void LoadRewarded();
  void Impression(const std::string& adUnit);
  void OpenScreen(bool rewarded);

  ServiceWorker& worker_;
  LocalMediationSettings settings_;
  std::mt19937 random_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<FullScreenAdOverlay> screen_;
  std::unique_ptr<BannerStripOverlay> strip_;
  InterstitialHandlers inter_;
  RewardedHandlers reward_;
  BannerHandlers banner_;
  bool consent_ = false, trackNetwork_ = false, paused_ = false;
  bool initialized_ = false, initAsked_ = false;
  bool interReady_ = false, interLoading_ = false;
  bool rewardReady_ = false, rewardLoading_ = false;
  bool bannerLoaded_ = false, bannerWanted_ = false;
  BannerPlacement bannerPlacement_ = BannerPlacement::Bottom;
  int interLoads_ = 0, bannerLoads_ = 0;
  std::string doNotSell_, childDirected_;
};

}  // namespace services
