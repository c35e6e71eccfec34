#pragma once
#include <memory>
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "services/ads/MobileAdsService.h"

namespace engine {
class Node;
}

namespace services {

class FullScreenAdOverlay;
class ServiceSettings;
class ServiceWorker;

struct LocalMobileAdsSettings {
  bool enabled = true;       // the "ads" switch: off, every load fails
  double initLatency = 0.4;  // seconds of the engine's unscaled clock
  double loadLatency = 1.0;
  double fillRate = 1;
  bool failToOpen = false;           // app-open ads fail to show full screen
  long long valueMicros = 1500;      // per paid event; 0: paid events carry no value
  std::string currencyCode = "USD";  // empty: paid events carry no currency
  std::string adSourceName = "SampleNetwork";
  std::string adSourceId = "1000";
  double appOpenSeconds = 5;
  // Adapter name to whether it initialises.
  std::map<std::string, bool> adapters{{"SampleNetwork", true}, {"SampleVideoNetwork", false}};

  static LocalMobileAdsSettings From(const ServiceSettings& settings);
};

// The mobile ads stand-in. App-open ads show as a full-screen sample ad; banner views are strips
// (a collapsible request opens expanded). The app state follows the window's pause, not the ad
// screens, as on a phone.
class LocalMobileAds : public MobileAdsService {
 public:
  LocalMobileAds(ServiceWorker& worker, LocalMobileAdsSettings settings);
  ~LocalMobileAds() override;

  void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
  void Initialize(std::function<void(const AdapterStatusMap&)> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenLoaded done) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerPlacement placement) override;

  // For tests and testers.
  int AppOpenLoads() const { return appOpenLoads_; }
  int BannerLoads() const { return bannerLoads_; }
  const AdRequest& LastBannerRequest() const { return lastBannerRequest_; }
  const std::string& LastAppOpenUnitId() const { return lastAppOpenUnit_; }
  FullScreenAdOverlay& Screen() { return *screen_; }
  LocalMobileAdsSettings& Settings() { return settings_; }
  // What the app-state listener saw from the window.
  void NotifyPause(bool paused);

  // Internal to the ads this service makes.
  bool Fills();
  ServiceWorker& Worker() { return worker_; }
  std::shared_ptr<bool> Alive() const { return alive_; }
  void CountBannerLoad(const AdRequest& request);

 private:
  class LocalAppOpenAd;
  class LocalBannerView;

  ServiceWorker& worker_;
  LocalMobileAdsSettings settings_;
  std::mt19937 random_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<FullScreenAdOverlay> screen_;
  engine::Ref<engine::Node> watcher_;
  bool mainThread_ = false;
  bool initAsked_ = false;
  AppState state_ = AppState::Foreground;
  int appOpenLoads_ = 0, bannerLoads_ = 0;
  AdRequest lastBannerRequest_;
  std::string lastAppOpenUnit_;
};

}  // namespace services
