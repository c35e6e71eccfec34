#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace services {

class AppOpenAd;
class BannerView;

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// The mobile ads service: app-open ads, banner views and the app-state notifications. Every
// answer and ad event runs on the main thread.
class MobileAdsService {
 public:
  // The test ad-unit ids this service publishes; builds without ids of their own fall back on them.
  static constexpr const char* kTestAppOpenUnitId = "local-test/app-open";
  static constexpr const char* kTestAdaptiveBannerUnitId = "local-test/adaptive-banner";

  using AdapterStatusMap = std::map<std::string, AdapterStatus>;
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~MobileAdsService() = default;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> done) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, AppOpenLoaded done) = 0;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerPlacement placement) = 0;

  // Foreground and background of the whole app, not of its screens: a full-screen ad of the
  // app's own is no trip to the background.
  engine::Event<AppState> AppStateChanged;
};

}  // namespace services
