#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace services {

// The ad mediation service: interstitial, rewarded and banner formats behind one app key.
// Every handler runs on the main thread; an empty one is skipped.
class MediationService {
 public:
  struct InterstitialHandlers {
    std::function<void()> ready, opened, clicked, showSucceeded, closed;
    std::function<void(const AdError&)> loadFailed, showFailed;
  };
  struct RewardedHandlers {
    std::function<void()> opened, closed, available, unavailable, rewarded, clicked;
    std::function<void(const AdError&)> showFailed;
  };
  struct BannerHandlers {
    std::function<void()> loaded, clicked, screenPresented, screenDismissed, leftApplication;
    std::function<void(const AdError&)> loadFailed;
  };

  virtual ~MediationService() = default;

  virtual std::string PluginVersion() const = 0;
  virtual void ValidateIntegration() = 0;
  virtual void SetConsent(bool granted) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  // The key is a secret of the build: implementations never log it.
  virtual void Init(const std::string& appKey) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  // Attaching replaces the handlers of that format.
  virtual void SetInterstitialHandlers(InterstitialHandlers handlers) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  // Rewarded videos load on their own once the service is initialised.
  virtual void SetRewardedHandlers(RewardedHandlers handlers) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual void SetBannerHandlers(BannerHandlers handlers) = 0;
  // The smart, adaptive size at the given edge.
  virtual void LoadBanner(BannerPlacement placement) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  engine::Event<> InitCompleted;
  engine::Event<const ImpressionData&> ImpressionDataReady;
};

}  // namespace services
