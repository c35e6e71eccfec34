/*
 * Simulates a mobile ads service with app-open ads and banner views. Initialize, LoadAppOpenAd and
 * a view's LoadAd answer through ServiceWorker after a latency, and fills are drawn from one
 * seeded generator. App-open ads share the service's full-screen overlay, so one shows at a time,
 * while each banner view owns its strip. Ads and views keep a reference to the service, which has
 * to stay alive while they are used. A node in the world passes application pauses on as
 * foreground and background changes. Loads do not wait for Initialize.
 */
#include "services/ads/LocalMobileAds.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "services/ServiceSettings.h"
#include "services/ServiceWorker.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AppOpenAd.h"
#include "services/ads/BannerStripOverlay.h"
#include "services/ads/BannerView.h"
#include "services/ads/FullScreenAdOverlay.h"

namespace services {
namespace {

const bool kDefaults = ServiceSettings::RegisterDefaults(
    "mobileads", {{"initLatency", 0.4},
                  {"loadLatency", 1.0},
                  {"fillRate", 1.0},
                  {"failToOpen", false},
                  {"valueMicros", 1500},
                  {"currencyCode", "USD"},
                  {"adSourceName", "SampleNetwork"},
                  {"adSourceId", "1000"},
                  {"appOpenSeconds", 5},
                  {"adapters", {{"SampleNetwork", true}, {"SampleVideoNetwork", false}}}});

// Both errors carry code 3, so only the message tells ads switched off from an ordinary lack of
// fill.
const AdError kNoFill{3, "No fill."};
const AdError kAdsOff{3, "No fill: ads are switched off in the service settings."};

// Hears the window's pause through the world; the ad screens' own broadcasts are not app state.
class AppStateListener : public engine::Component {
 public:
  std::function<void(bool)> onPause;
  void Awake() override { engine::DontDestroyOnLoad(GetNode()); }
  void OnApplicationPause(bool paused) override {
    if (!AdScreen::Broadcasting() && onPause) onPause(paused);
  }
};

}  // namespace

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

LocalMobileAdsSettings LocalMobileAdsSettings::From(const ServiceSettings& s) {
  (void)kDefaults;
  LocalMobileAdsSettings m;
  m.enabled = s.Flag("ads", "enabled", m.enabled);
  m.initLatency = s.Number("mobileads", "initLatency", m.initLatency, 0, 86400);
  m.loadLatency = s.Number("mobileads", "loadLatency", m.loadLatency, 0, 86400);
  m.fillRate = s.Number("mobileads", "fillRate", m.fillRate, 0, 1);
  m.failToOpen = s.Flag("mobileads", "failToOpen", m.failToOpen);
  m.valueMicros =
      static_cast<long long>(s.Number("mobileads", "valueMicros", static_cast<double>(m.valueMicros), 0, 1e12));
  m.currencyCode = s.Text("mobileads", "currencyCode", m.currencyCode);
  m.adSourceName = s.Text("mobileads", "adSourceName", m.adSourceName);
  m.adSourceId = s.Text("mobileads", "adSourceId", m.adSourceId);
  m.appOpenSeconds = s.Number("mobileads", "appOpenSeconds", m.appOpenSeconds, 0, 3600);
  // A configured object replaces the built-in adapter list as a whole instead of merging with it,
  // and a missing key counts as an empty object. An entry that is not a boolean, such as the text
  // "yes", becomes false.
  nlohmann::json adapters = s.Section("mobileads").value("adapters", nlohmann::json::object());
  if (adapters.is_object()) {
    m.adapters.clear();
    for (auto it = adapters.begin(); it != adapters.end(); ++it)
      m.adapters[it.key()] = it.value().is_boolean() && it.value().get<bool>();
  }
  return m;
}

// Show calls shared_from_this, so an ad has to be owned by a shared_ptr, as LoadAppOpenAd creates
// it.
class LocalMobileAds::LocalAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
 public:
  LocalAppOpenAd(LocalMobileAds& service, ResponseInfo info) : service_(service), info_(std::move(info)) {}
  bool CanShowAd() const override { return !used_ && !destroyed_; }
  ResponseInfo GetResponseInfo() const override { return info_; }
  void Destroy() override { destroyed_ = true; }
  void Show() override {
    // A failure does not set used_, so an ad refused because another one was on screen can still
    // be shown later.
    if (!CanShowAd() || service_.screen_->Showing() || service_.settings_.failToOpen) {
      // The handler is copied because the ad itself may be gone when the failure is delivered.
      auto failed = OnAdFullScreenContentFailed;
      AdError error{1, destroyed_ ? "The ad was destroyed."
                       : used_    ? "The ad has already been shown."
                                  : "The ad failed to show."};
      std::weak_ptr<bool> alive = service_.alive_;
      service_.worker_.Request(0, [alive, failed, error]() -> ServiceWorker::Continuation {
        return [alive, failed, error] {
          if (!alive.expired() && failed) failed(error);
        };
      });
      return;
    }
    used_ = true;
    // The overlay can outlive the ad, so its handlers hold the ad weakly: an ad released by its
    // owner while on screen stops reporting clicks and the close.
    std::weak_ptr<LocalAppOpenAd> self = shared_from_this();
    FullScreenAdOverlay& screen = *service_.screen_;
    screen.onRewarded = nullptr;
    screen.onClicked = [self] {
      if (auto ad = self.lock(); ad && ad->OnAdClicked) ad->OnAdClicked();
    };
    screen.onClosed = [self] {
      if (auto ad = self.lock(); ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    };
    screen.Open({"App open", service_.settings_.adSourceName, service_.settings_.appOpenSeconds, false});
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    if (OnAdImpressionRecorded) OnAdImpressionRecorded();
    if (OnAdPaid) OnAdPaid({service_.settings_.valueMicros, service_.settings_.currencyCode});
  }

 private:
  LocalMobileAds& service_;
  ResponseInfo info_;
  bool used_ = false, destroyed_ = false;
};

class LocalMobileAds::LocalBannerView : public BannerView {
 public:
  LocalBannerView(LocalMobileAds& service, BannerPlacement placement) : service_(service), placement_(placement) {
    strip_.onClicked = [this] {
      if (OnAdClicked) OnAdClicked();
    };
  }
  ~LocalBannerView() override { *alive_ = false; }
  ResponseInfo GetResponseInfo() const override { return info_; }
  void Destroy() override {
    destroyed_ = true;
    strip_.Hide();
  }
  void LoadAd(const AdRequest& request) override {
    if (destroyed_) return;
    service_.CountBannerLoad(request);
    bool fills = service_.Fills();
    bool collapsible = request.extras.count("collapsible") > 0;
    AdError error = service_.settings_.enabled ? kNoFill : kAdsOff;
    // This is the view's own flag and not the service's, since a view can be deleted while its
    // load is still under way.
    std::weak_ptr<bool> alive = alive_;
    service_.worker_.Request(
        service_.settings_.loadLatency, [this, alive, fills, collapsible, error]() -> ServiceWorker::Continuation {
          return [this, alive, fills, collapsible, error] {
            // Destroy only hides the strip, so a load still pending has to be stopped here or it
            // would show the banner again.
            if (alive.expired() || destroyed_) return;
            if (!fills) {
              if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(error);
              return;
            }
            const LocalMobileAdsSettings& s = service_.settings_;
            // Filled in before the handlers run, so that GetResponseInfo already answers for the
            // new banner inside OnBannerAdLoaded.
            info_ = {"banner-" + std::to_string(service_.bannerLoads_), {s.adSourceName, s.adSourceId}};
            // A later load on the same view shows the strip anew: a collapsible one expands again,
            // and another impression and payment are reported.
            strip_.Show(collapsible ? s.adSourceName + " collapsible banner" : s.adSourceName + " banner", placement_,
                        collapsible);
            if (OnBannerAdLoaded) OnBannerAdLoaded();
            if (OnAdImpressionRecorded) OnAdImpressionRecorded();
            if (OnAdPaid) OnAdPaid({s.valueMicros, s.currencyCode});
          };
        });
  }

 private:
  LocalMobileAds& service_;
  BannerPlacement placement_;
  BannerStripOverlay strip_;
  ResponseInfo info_;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

LocalMobileAds::LocalMobileAds(ServiceWorker& worker, LocalMobileAdsSettings settings)
    : worker_(worker),
      settings_(std::move(settings)),
      random_(static_cast<std::mt19937::result_type>(engine::Random::CurrentSeed() ^ 0x61646d6fu)),
      screen_(std::make_unique<FullScreenAdOverlay>()) {
  // Without a current world no listener is made, and window pauses do not reach NotifyPause from
  // here.
  if (engine::World::Current()) {
    engine::Node* node = engine::Node::Create("MobileAdsAppState");
    auto* listener = node->AddComponent<AppStateListener>();
    std::weak_ptr<bool> alive = alive_;
    // The node lives in the world and can remain after the service, so the handler tests alive
    // before it uses this.
    listener->onPause = [this, alive](bool paused) {
      if (!alive.expired()) NotifyPause(paused);
    };
    watcher_ = engine::Ref<engine::Node>(node);
  }
}

LocalMobileAds::~LocalMobileAds() {
  *alive_ = false;
  if (watcher_ && engine::World::Current()) engine::DestroyImmediate(watcher_.Get());
}

// Raises AppStateChanged only for a real change: a second pause in a row is dropped. state_ is
// updated first, so the new state is already in place when the handlers run.
void LocalMobileAds::NotifyPause(bool paused) {
  AppState state = paused ? AppState::Background : AppState::Foreground;
  if (state == state_) return;
  state_ = state;
  AppStateChanged.Invoke(state);
}

bool LocalMobileAds::Fills() {
  if (!settings_.enabled) return false;
  if (settings_.fillRate >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(random_) < settings_.fillRate;
}

void LocalMobileAds::CountBannerLoad(const AdRequest& request) {
  ++bannerLoads_;
  lastBannerRequest_ = request;
}

void LocalMobileAds::Initialize(std::function<void(const AdapterStatusMap&)> done) {
  // A repeated call is dropped, and its done is never called.
  if (initAsked_) return;
  initAsked_ = true;
  if (!mainThread_) engine::Log::Warning("mobile ads: events are raised on the main thread anyway");
  AdapterStatusMap statuses;
  for (const auto& [name, ready] : settings_.adapters) {
    statuses[name] = {ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                      ready ? "Ready" : "Timeout"};
  }
  std::weak_ptr<bool> alive = alive_;
  worker_.Request(settings_.initLatency, [alive, statuses, done = std::move(done)]() -> ServiceWorker::Continuation {
    return [alive, statuses, done] {
      if (!alive.expired() && done) done(statuses);
    };
  });
}

void LocalMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& /*request*/, AppOpenLoaded done) {
  ++appOpenLoads_;
  lastAppOpenUnit_ = adUnitId;
  // An empty unit id fails before Fills is reached, so it uses no draw and is reported as kNoFill
  // while ads are on.
  bool fills = !adUnitId.empty() && Fills();
  AdError error = settings_.enabled ? kNoFill : kAdsOff;
  std::weak_ptr<bool> alive = alive_;
  // Copied now because the counter can grow before the answer: the first two loads, even when in
  // flight together, become app-open-1 and app-open-2.
  int n = appOpenLoads_;
  worker_.Request(
      settings_.loadLatency, [this, alive, fills, error, n, done = std::move(done)]() -> ServiceWorker::Continuation {
        return [this, alive, fills, error, n, done] {
          if (alive.expired() || !done) return;
          if (!fills) {
            done(nullptr, error);
            return;
          }
          // Exactly one of the two arguments is set: an ad without an error here, or a null ad
          // with an error above.
          done(std::make_shared<LocalAppOpenAd>(*this, ResponseInfo{"app-open-" + std::to_string(n),
                                                                    {settings_.adSourceName, settings_.adSourceId}}),
               std::nullopt);
        };
      });
}

std::unique_ptr<BannerView> LocalMobileAds::CreateBannerView(const std::string& /*adUnitId*/,
                                                             BannerPlacement placement) {
  // The view loads and shows nothing until its LoadAd is called.
  return std::make_unique<LocalBannerView>(*this, placement);
}

}  // namespace services
