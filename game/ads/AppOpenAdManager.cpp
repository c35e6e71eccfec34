/*
 * Loads an app open ad, shows it over the loading screen or on a later return to the app, and
 * picks which of two banners is used. InitAOA starts the ads service; its callback loads the first
 * ad, and each successful load goes through ShowLoaded, which shows the ad or leaves it kept.
 * Closing an ad, or failing to show it, loads the next one. The flag _isForceLoad splits the two
 * uses: ShowAppOpenAd acts while it is false, ShowAppOpenAdInGame while it is true.
 * CheckShowCollapBanner is called as start-up steps finish and acts once its conditions hold.
 */
#include "game/ads/AppOpenAdManager.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/WallClock.h"
#include "engine/resources/Template.h"
#include "game/ads/AdMobBanner.h"
#include "game/ads/AdsScreens.h"
#include "game/ads/Banner.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Data.h"
#include "game/core/UserData.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/ads/AdServices.h"
#include "services/ads/AppOpenAd.h"
#include "services/ads/BannerStripOverlay.h"
#include "services/ads/MobileAdsService.h"
#include "services/attribution/AttributionService.h"

POMELLE_REGISTER_COMPONENT(AppOpenAdManager)

using QuorinSDK::QN_Data;

namespace {
std::string Text(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

void AppOpenAdManager::Configure(engine::TemplateReader& reader) {
  reader.Read("MoveY", MoveY);
  reader.Bind("_admobBanner", _admobBanner);
}

void AppOpenAdManager::Awake() {
  // Counted before any ad can show, so ShowAppOpenAd compares a number that already includes the
  // current start.
  UserData::SetAOACount(UserData::AOACount() + 1);
  _isForceLoad = _isShowed = false;
  _isFirstAOA = true;
  const services::ServiceSettings& settings = services::ServiceSettings::Current();
  AndroidUnitID = settings.Text("ads", "appOpenAndroidUnitId", "");
  IOSUnitID = settings.Text("ads", "appOpenIosUnitId", "");
  _testUnitId = services::MobileAdsService::kTestAppOpenUnitId;
  services::BannerStripOverlay::SetStripHeight(MoveY);
  services::MobileAdsService& ads = services::AdServices::MobileAds();
  ads.SetRaiseAdEventsOnMainThread(true);
  engine::Ref<AppOpenAdManager> self(this);
  appStateToken_ = ads.AppStateChanged.Add([self](services::AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
  // Placed under the start-up scene's root, which is kept already; one made at run time is a root.
  if (!GetNode()->Parent()) engine::DontDestroyOnLoad(GetNode());
}

void AppOpenAdManager::OnDestroy() {
  QN_Singleton::OnDestroy();
  // The service outlives this component, so the subscription made in Awake is taken back by its
  // token.
  services::AdServices::MobileAds().AppStateChanged.Remove(appStateToken_);
}

void AppOpenAdManager::OnAppStateChanged(services::AppState state) {
  engine::Log::Info(" AOA: App State changed to : ", services::AppStateName(state));
  _isForeground = state == services::AppState::Foreground;
}

// _expireTime starts at the clock's epoch, so this is false until a first ad has loaded. An ad
// loaded at 10:00 counts as valid until just before 14:00.
bool AppOpenAdManager::IsAdTimeValid() const { return engine::WallClock::Now() < _expireTime; }
bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }
bool AppOpenAdManager::IsShowCollapAd() const { return QN_Data::GetBoolData("show_collap_ad"); }
bool AppOpenAdManager::CanShowAds() const { return _isForeground && !_isDisplayed && IsAdAvailable(); }

void AppOpenAdManager::InitAOA() {
  std::string platform = engine::AppInfo::PlatformName();
  // The desktop plays the part of the editor, which takes the Android ids.
  _isAndroid = platform != "iOS";
  engine::Log::Info(" AOA: Initializing");
  engine::Ref<AppOpenAdManager> self(this);
  services::AdServices::MobileAds().Initialize([self](const services::MobileAdsService::AdapterStatusMap& statuses) {
    engine::Log::Info(" AOA: mobile ads initialised");
    for (const auto& [name, status] : statuses) {
      bool ready = status.initializationState == services::AdapterStatus::State::Ready;
      engine::Log::Debug("Adapter: ", name, ready ? " is initialized." : " not ready.");
    }
    if (!self) return;
    self->LoadAppOpenAd();
    // Set before the banner check, which does nothing while _isInitDone is false.
    self->_isInitDone = true;
    self->CheckShowCollapBanner();
  });
}

void AppOpenAdManager::LoadAppOpenAd() {
  // The kept ad is destroyed before the request goes out, so at most one ad is held and none is
  // available until the new one arrives. _expireTime is left alone here; ShowOrLoad sees it.
  if (_appOpenAd) _appOpenAd->Destroy();
  _appOpenAd.reset();
  engine::Log::Info(" AOA: Loading the app open ad.");
  std::string unit = _isAndroid ? AndroidUnitID : IOSUnitID;
  // A platform with no configured unit id falls back to the service's test unit.
  if (unit.empty()) unit = _testUnitId;
  engine::Ref<AppOpenAdManager> self(this);
  services::AdServices::MobileAds().LoadAppOpenAd(
      unit, {}, [self](std::shared_ptr<services::AppOpenAd> ad, std::optional<services::AdError> error) {
        if (!self) return;
        if (!ad || error) {
          engine::Log::Info("app open ad failed to load an ad with error : ", error ? error->message : "no ad");
          // While the launch window is open the loading screen may be waiting for this ad, so a
          // failed load has to end it. Once _isForceLoad is true that screen is over and nothing
          // is called.
          if (!self->_isForceLoad) AdsScreens::DoneLoading();
          return;
        }
        engine::Log::Debug("!===> AOA: App open ad loaded with response : ", ad->GetResponseInfo().ToString());
        // The lifetime runs from the moment the ad arrived, not from the request.
        self->_expireTime = engine::WallClock::Now() + kAdLifetime;
        self->_appOpenAd = std::move(ad);
        // The handlers go on before ShowLoaded, which may show the ad at once; attached later they
        // could miss its opening.
        self->AttachHandlers();
        self->ShowLoaded();
      });
}

void AppOpenAdManager::ShowLoaded() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  bool fetched = firebase && firebase->_isGetRemoteConfigDone;
  // An ad that arrives in the background, before the remote config is fetched, or after one was
  // already shown stays in _appOpenAd. It can then be shown later by a direct call to
  // ShowAppOpenAd or ShowAppOpenAdInGame.
  if (!(_isForeground && !_isDisplayed && IsAdAvailable() && fetched && !_isShowed)) return;
  if (_isFirstAOA) {
    // Cleared before the call, so only the first ad to pass the test above takes the launch path;
    // later ones take the in-game path.
    _isFirstAOA = false;
    ShowAppOpenAd();
  } else {
    ShowAppOpenAdInGame();
  }
}

void AppOpenAdManager::AttachHandlers() {
  engine::Ref<AppOpenAdManager> self(this);
  services::AppOpenAd& ad = *_appOpenAd;
  // The ad owns its handlers, so a shared pointer captured in one of them would keep the ad alive
  // for good. The paid handler locks the weak pointer just for the length of the call.
  std::weak_ptr<services::AppOpenAd> weak = _appOpenAd;
  ad.OnAdPaid = [self, weak](const services::AdValue& value) {
    if (value.currencyCode.empty()) return;
    auto kept = weak.lock();
    if (!self || !kept) return;
    self->LogImpression(value, kept->GetResponseInfo(), "Open Ads");
    engine::Log::Info("!===> AOA: App open ad paid ", value.valueMicros, " ", value.currencyCode, ".");
  };
  ad.OnAdImpressionRecorded = [] { engine::Log::Info(" AOA: App open ad recorded an impression."); };
  ad.OnAdClicked = [] { engine::Log::Info(" AOA: App open ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [self] {
    engine::Log::Info(" AOA: App open ad full screen content opened.");
    if (self) self->_isDisplayed = true;
    // Showing the ad takes the player out of the game view, so the return check is told not to
    // answer that return with another ad.
    MediationManager::IsSkipResumeAds = true;
  };
  ad.OnAdFullScreenContentClosed = [self] {
    engine::Log::Info(" AOA: App open ad full screen content closed.");
    if (!self) return;
    if (!self->_isForceLoad) AdsScreens::DoneLoading();
    MediationManager::IsSkipResumeAds = true;
    // Replaces the used ad. While _isShowed stays true, ShowLoaded does not show the replacement
    // at once, which would chain one ad after another; it is kept for a later return.
    self->LoadAppOpenAd();
  };
  ad.OnAdFullScreenContentFailed = [self](const services::AdError& error) {
    engine::Log::Debug("!===> AOA: App open ad failed to open full screen content with error : ", error.message);
    if (self) self->LoadAppOpenAd();
  };
}

void AppOpenAdManager::ShowAppOpenAd() {
  if (_isForceLoad) return;
  bool showOpenAds = QN_Data::GetBoolData("show_open_ads");
  // The second test holds back ads on the first start unless the config allows them: with
  // show_open_ads_first_open off, a count of 1 ends the loading screen and a count of 2 goes on to
  // the ad.
  if (!showOpenAds || (!QN_Data::GetBoolData("show_open_ads_first_open") && UserData::AOACount() < 2)) {
    AdsScreens::DoneLoading();
    return;
  }
  ShowOrLoad();
}

void AppOpenAdManager::ShowAppOpenAdInGame() {
  if (!_isForceLoad) return;  // the launch window is still open
  ShowOrLoad();
}

void AppOpenAdManager::ShowOrLoad() {
  if (IsAdAvailable() && IsAdTimeValid()) {
    engine::Log::Info(" AOA: Showing app open ad.");
    _isShowed = true;
    _appOpenAd->Show();
  } else if (IsAdTimeValid()) {
    engine::Log::Warning("!===> AOA: App open ad is not ready yet.");
  } else {
    // Reached when nothing was ever loaded or the kept ad is too old. The new ad is offered
    // through ShowLoaded when it arrives, not by this call.
    LoadAppOpenAd();
  }
}

void AppOpenAdManager::LogImpression(const services::AdValue& value, const services::ResponseInfo& info,
                                     const std::string& format) {
  // The service reports millionths of a currency unit: 12345 micros become 0.012345.
  double revenue = static_cast<double>(value.valueMicros) / 1000000.0;
  const auto& adapter = info.loadedAdapter;
  std::vector<services::EventParameter> parameters = {{"ad_platform", std::string("Admob")},
                                                      {"ad_source", adapter.adSourceName},
                                                      {"ad_unit_name", adapter.adSourceId},
                                                      {"ad_format", format},
                                                      {"value", revenue},
                                                      {"currency", value.currencyCode}};
  if (FirebaseManager::IsReady()) {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent("ad_impression", parameters);
    engine::Log::Info("ad_impression logged (", format, ")");
  } else {
    // The first retry comes after 2 s. Only the analytics event waits; the attribution call below
    // is made once, right away, so the resend must not repeat it.
    StartRoutine(Resend(parameters, 2, format == "Open Ads"));
  }
  std::map<std::string, std::string> extra{{"ad_platform", "Admob"},
                                           {"ad_source", adapter.adSourceName},
                                           {"ad_unit_name", adapter.adSourceId},
                                           {"ad_format", format},
                                           {"value", Text(revenue)},
                                           {"currency", value.currencyCode}};
  services::Services::Attribution().LogAdRevenue(adapter.adSourceName, value.currencyCode, revenue, extra);
}

// Parameters are taken by value because the routine goes on after LogImpression has returned and
// its local vector is gone.
engine::Routine AppOpenAdManager::Resend(std::vector<services::EventParameter> parameters, double delay,
                                         bool announce) {
  for (;;) {
    if (announce) engine::Log::Info(" AOA: analytics not ready; ad_impression resent in ", delay, " s");
    co_await engine::Wait(delay);
    if (FirebaseManager::IsReady()) {
      if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent("ad_impression", parameters);
      co_return;
    }
    // The waits run 2, 4, 8, 16, 32, 64 and then stay at 64 seconds until analytics is ready.
    delay = std::min(delay * 2, kMaxResendDelay);
  }
}

void AppOpenAdManager::CheckShowCollapBanner() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  // The ads service, the remote config and the loading screen finish in no fixed order. Calls made
  // too early return here, and the one made after the last of them does the work.
  if (!QN_Data::GetBoolData("enable_banner_ads") || !_isInitDone || !firebase || !firebase->IsGetRemoteCollap ||
      !IsLoadingScreenDone) {
    return;
  }
  MediationManager* mediation = MediationManager::Instance();
  if (IsShowCollapAd()) {
    // The mediated banner is hidden first, so the two banners do not share the same edge of the
    // screen.
    if (mediation) mediation->ShowBanner(false);
    ShowCollapBanner(true, BANNER_TYPE::NORMAL);
    return;
  }
  // ReloadInitBanner ends by hiding the banner, so the call that shows it has to come after.
  if (mediation && !MediationManager::IsInitBanner()) mediation->ReloadInitBanner();
  if (mediation) mediation->ShowBanner(true);
  ShowCollapBanner(false, BANNER_TYPE::NORMAL);
}

void AppOpenAdManager::ShowCollapBanner(bool isShow, BANNER_TYPE bannerType) {
  if (!IsShowCollapAd() || !QN_Data::GetBoolData("enable_banner_ads") || !_admobBanner) return;
  if (!isShow) {
    _admobBanner->DestroyBannerView();
    return;
  }
  if (bannerType == BANNER_TYPE::COLLAPSIBLE)
    _admobBanner->ShowBannerCollap();
  else
    _admobBanner->LoadAd(BANNER_TYPE::NORMAL);
}

bool AppOpenAdManager::IsBannerOnScreen() {
  // Either banner is enough. Both tests need a loaded ad, so a banner that was requested but not
  // filled does not count.
  if (AdMobBanner::Exists() && AdMobBanner::Instance()->IsShowingAd()) return true;
  if (!MediationManager::Exists()) return false;
  const Banner* mediated = MediationManager::Instance()->BannerAd();
  return mediated && mediated->IsShowingAd();
}
