/*
 * Simulates an ad mediation service: loads and failed shows are answered through ServiceWorker,
 * and successful shows open a sample overlay. Init must complete before a load can fill.
 * Interstitials are loaded on request, while rewarded videos load themselves after Init, after
 * each close and after a failed load. A banner appears once it is both loaded and wanted, in
 * whichever order that happens. Each answer holds a weak pointer to alive_ and does nothing when
 * the object has gone, since it would otherwise use a dangling this.
 */
#include "services/ads/LocalMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"
#include "services/ads/BannerStripOverlay.h"
#include "services/ads/FullScreenAdOverlay.h"

namespace services {
namespace {

const bool kDefaults = ServiceSettings::RegisterDefaults("mediation", {{"initLatency", 0.5},
                                                                       {"loadLatency", 1.5},
                                                                       {"fillRate", 1.0},
                                                                       {"showFailRate", 0.0},
                                                                       {"revenue", 0.0025},
                                                                       {"network", "SampleNetwork"},
                                                                       {"instanceName", "Bidding"},
                                                                       {"instanceId", "0"},
                                                                       {"interstitialSeconds", 5},
                                                                       {"rewardedSeconds", 15}});

// The one switch that turns every ad of both ad services off, and the build's ad settings.
const bool kAdsDefaults = ServiceSettings::RegisterDefaults("ads", {{"enabled", true},
                                                                    {"mediationAppKey", "local-test-app-key"},
                                                                    {"appOpenAndroidUnitId", ""},
                                                                    {"appOpenIosUnitId", ""},
                                                                    {"bannerAndroidUnitId", ""},
                                                                    {"bannerIosUnitId", ""},
                                                                    {"bannerDebug", false},
                                                                    {"bannerPosition", "bottom"}});

const AdError kNoFill{509, "No ads to show"};
const AdError kAdsOff{510, "Ads are switched off in the service settings"};

}  // namespace

LocalMediationSettings LocalMediationSettings::From(const ServiceSettings& s) {
  (void)kDefaults;
  (void)kAdsDefaults;
  // Each field's built-in value serves as the fallback for its own setting. The revenue range
  // starts at -1 because a negative value means that impressions carry no revenue.
  LocalMediationSettings m;
  m.enabled = s.Flag("ads", "enabled", m.enabled);
  m.initLatency = s.Number("mediation", "initLatency", m.initLatency, 0, 86400);
  m.loadLatency = s.Number("mediation", "loadLatency", m.loadLatency, 0, 86400);
  m.fillRate = s.Number("mediation", "fillRate", m.fillRate, 0, 1);
  m.showFailRate = s.Number("mediation", "showFailRate", m.showFailRate, 0, 1);
  m.revenue = s.Number("mediation", "revenue", m.revenue, -1, 1e6);
  m.network = s.Text("mediation", "network", m.network);
  m.instanceName = s.Text("mediation", "instanceName", m.instanceName);
  m.instanceId = s.Text("mediation", "instanceId", m.instanceId);
  m.interstitialSeconds = s.Number("mediation", "interstitialSeconds", m.interstitialSeconds, 0, 3600);
  m.rewardedSeconds = s.Number("mediation", "rewardedSeconds", m.rewardedSeconds, 0, 3600);
  return m;
}

// The game's seed is mixed with a constant of this service, so equal seeds repeat the same draws,
// while LocalMobileAds, which mixes in another constant, gets a different sequence.
LocalMediation::LocalMediation(ServiceWorker& worker, LocalMediationSettings settings)
    : worker_(worker),
      settings_(std::move(settings)),
      random_(static_cast<std::mt19937::result_type>(engine::Random::CurrentSeed() ^ 0x6d656469u)),
      screen_(std::make_unique<FullScreenAdOverlay>()),
      strip_(std::make_unique<BannerStripOverlay>()) {
  // The handlers are looked up at the moment of the click, so SetBannerHandlers may be called
  // after construction.
  strip_->onClicked = [this] {
    if (banner_.clicked) banner_.clicked();
    if (banner_.leftApplication) banner_.leftApplication();
  };
}

LocalMediation::~LocalMediation() { *alive_ = false; }

// Takes a draw from the generator only when ads are on and the fill rate is below 1; at a rate of
// 0.25 a drawn 0.2 fills and a drawn 0.25 does not.
bool LocalMediation::Fills() {
  if (!settings_.enabled) return false;
  if (settings_.fillRate >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(random_) < settings_.fillRate;
}

void LocalMediation::ValidateIntegration() {
  engine::Log::Info("mediation: integration of the local adapters is valid");
}

void LocalMediation::SetMetaData(const std::string& key, const std::string& value) {
  if (key == "do_not_sell")
    doNotSell_ = value;
  else if (key == "is_child_directed")
    childDirected_ = value;
}

std::string LocalMediation::MetaData(const std::string& key) const {
  return key == "do_not_sell" ? doNotSell_ : key == "is_child_directed" ? childDirected_ : "";
}

void LocalMediation::Init(const std::string& appKey) {
  if (initAsked_) return;
  initAsked_ = true;
  if (appKey.empty()) engine::Log::Warning("mediation: initialised without an app key");
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.initLatency, [this, alive]() -> ServiceWorker::Continuation {
    return [this, alive] {
      if (alive.expired()) return;
      // Set before InitCompleted is raised, so that a load asked for by one of its handlers can
      // fill. The first rewarded load follows those handlers.
      initialized_ = true;
      InitCompleted.Invoke();
      LoadRewarded();
    };
  });
}

void LocalMediation::LoadInterstitial() {
  // A request made while an ad is loading or waiting to be shown is dropped without an answer and
  // does not count in interLoads_.
  if (interLoading_ || interReady_) return;
  interLoading_ = true;
  ++interLoads_;
  // Whether the load fills is drawn when it is asked for, so the order of draws follows the order
  // of calls and not the order of answers.
  bool draw = Fills();
  AdError error = !settings_.enabled ? kAdsOff : kNoFill;
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.loadLatency, [this, alive, draw, error]() -> ServiceWorker::Continuation {
    return [this, alive, draw, error] {
      if (alive.expired()) return;
      // A load asked before initialisation has finished fails, as the real service's does.
      bool fills = draw && initialized_;
      interLoading_ = false;
      interReady_ = fills;
      if (fills && inter_.ready) inter_.ready();
      if (!fills && inter_.loadFailed) inter_.loadFailed(error);
    };
  });
}

void LocalMediation::OpenScreen(bool rewarded) {
  // One overlay serves both formats, so each show replaces its handlers before opening it. They
  // can capture a plain this because the overlay is owned by this object.
  screen_->onRewarded = [this] {
    if (reward_.rewarded) reward_.rewarded();
  };
  screen_->onClicked = [this, rewarded] {
    auto& clicked = rewarded ? reward_.clicked : inter_.clicked;
    if (clicked) clicked();
  };
  screen_->onClosed = [this, rewarded] {
    if (rewarded) {
      if (reward_.closed) reward_.closed();
      LoadRewarded();
    } else if (inter_.closed) {
      inter_.closed();
    }
  };
  screen_->Open({rewarded ? "Rewarded video" : "Interstitial", settings_.network,
                 rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds, rewarded});
}

void LocalMediation::ShowInterstitial() {
  // The chance of failure is drawn last, so a show without a ready ad or over an open screen uses
  // no draw. At a rate of 0 a draw is still made but never fails the show.
  bool fails = !interReady_ || screen_->Showing() ||
               std::uniform_real_distribution<double>(0, 1)(random_) < settings_.showFailRate;
  if (fails) {
    AdError error{interReady_ ? 520 : 509, interReady_ ? "Show failed" : "No ads to show"};
    // The loaded ad is spent even by a failed show, so LoadInterstitial accepts a new request
    // afterwards.
    interReady_ = false;
    std::weak_ptr<bool> alive = alive_;
    worker_.Request(0, [this, alive, error]() -> ServiceWorker::Continuation {
      return [this, alive, error] {
        if (!alive.expired() && inter_.showFailed) inter_.showFailed(error);
      };
    });
    return;
  }
  interReady_ = false;
  OpenScreen(false);
  if (inter_.opened) inter_.opened();
  if (inter_.showSucceeded) inter_.showSucceeded();
  Impression("interstitial");
}

void LocalMediation::LoadRewarded() {
  if (!initialized_ || rewardLoading_ || rewardReady_) return;
  rewardLoading_ = true;
  bool fills = Fills();
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.loadLatency, [this, alive, fills]() -> ServiceWorker::Continuation {
    return [this, alive, fills] {
      if (alive.expired()) return;
      rewardLoading_ = false;
      rewardReady_ = fills;
      if (fills) {
        if (reward_.available) reward_.available();
        return;
      }
      if (reward_.unavailable) reward_.unavailable();
      // The service keeps trying on its own, more slowly.
      std::weak_ptr<bool> again = alive_;
      // With the default latency of 1.5 seconds the retry is asked for with a delay of 6 seconds,
      // and this repeats for as long as loads fail.
      worker_.Request(settings_.loadLatency * 4, [this, again]() -> ServiceWorker::Continuation {
        return [this, again] {
          if (!again.expired()) LoadRewarded();
        };
      });
    };
  });
}

void LocalMediation::ShowRewardedVideo() {
  if (!rewardReady_ || screen_->Showing() ||
      std::uniform_real_distribution<double>(0, 1)(random_) < settings_.showFailRate) {
    // A failed show leaves rewardReady_ as it was, so a video that was ready can be tried again.
    AdError error{rewardReady_ ? 520 : 509, rewardReady_ ? "Show failed" : "No ads to show"};
    std::weak_ptr<bool> alive = alive_;
    worker_.Request(0, [this, alive, error]() -> ServiceWorker::Continuation {
      return [this, alive, error] {
        if (!alive.expired() && reward_.showFailed) reward_.showFailed(error);
      };
    });
    return;
  }
  rewardReady_ = false;
  OpenScreen(true);
  if (reward_.opened) reward_.opened();
  Impression("rewarded_video");
}

void LocalMediation::LoadBanner(BannerPlacement placement) {
  bannerPlacement_ = placement;
  ++bannerLoads_;
  bool draw = Fills();
  AdError error = !settings_.enabled ? kAdsOff : kNoFill;
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.loadLatency, [this, alive, draw, error]() -> ServiceWorker::Continuation {
    return [this, alive, draw, error] {
      if (alive.expired()) return;
      // initialized_ is read when the answer runs, so a banner asked for before Init has completed
      // can still fill if Init finishes first.
      bool fills = draw && initialized_;
      bannerLoaded_ = fills;
      if (!fills) {
        if (banner_.loadFailed) banner_.loadFailed(error);
        return;
      }
      if (banner_.loaded) banner_.loaded();
      if (bannerWanted_) DisplayBanner();
    };
  });
}

void LocalMediation::DisplayBanner() {
  bannerWanted_ = true;
  // With no banner loaded the wish is kept, and LoadBanner's answer acts on it. A strip already on
  // screen stays as it is and reports no second impression.
  if (!bannerLoaded_ || strip_->Visible()) return;
  strip_->Show(settings_.network + " banner", bannerPlacement_, false);
  Impression("banner");
}

void LocalMediation::HideBanner() {
  // bannerLoaded_ stays set, so DisplayBanner can bring the banner back without another load, and
  // that counts as a new impression.
  bannerWanted_ = false;
  strip_->Hide();
}

bool LocalMediation::BannerShown() const { return strip_->Visible(); }

void LocalMediation::Impression(const std::string& adUnit) {
  ImpressionData data{settings_.network, settings_.instanceName, settings_.instanceId, adUnit, std::nullopt};
  // A negative setting leaves the field empty, which a listener can tell from a revenue of 0.
  if (settings_.revenue >= 0) data.revenue = settings_.revenue;
  ImpressionDataReady.Invoke(data);
}

}  // namespace services
