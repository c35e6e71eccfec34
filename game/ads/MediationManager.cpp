/*
 * Joins the interstitial, rewarded and banner formats to one mediation service, forwards show
 * requests to them and reports ad revenue. Awake finds or adds the three components, Start
 * subscribes to the service, and InitializeMediation starts it; the banner is set up only when the
 * service reports completion, so Start has to come first. Revenue goes to attribution at once and
 * to analytics when that is ready, with a bounded list in between. Focus changes feed a small
 * state machine that decides whether a return to the app may show an ad.
 */
#include "game/ads/MediationManager.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/Banner.h"
#include "game/ads/Interstitials.h"
#include "game/ads/Rewarded.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Config.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/QN_Utils.h"
#include "game/core/UserData.h"
#include "services/ServiceSettings.h"
#include "services/Services.h"
#include "services/ads/AdServices.h"
#include "services/ads/MediationService.h"
#include "services/attribution/AttributionService.h"

POMELLE_REGISTER_COMPONENT(MediationManager)

using QuorinSDK::QN_Data;
using QuorinSDK::QN_Utils;

void MediationManager::RegisterReset() {
  // The static makes the registration happen once, however many managers are created; a second one
  // would run the same reset twice.
  static const bool registered = [] {
    engine::StaticState::OnReset([] {
      onAdsStateChange.Clear();
      isShowingAds_ = false;
      // The resting value is true, so the first return check that runs to its end shows no ad and
      // only clears the flag.
      IsSkipResumeAds = true;
      IsResumeBanner = false;
      isInitBanner_ = false;
    });
    return true;
  }();
  (void)registered;
}

void MediationManager::Awake() {
  RegisterReset();
  // The designers put the three formats on this object; one made at run time brings its own.
  engine::Node* node = GetNode();
  auto* inter = GetComponent<Interstitials>();
  auto* reward = GetComponent<Rewarded>();
  auto* banner = GetComponent<Banner>();
  _interAd = engine::Ref<Interstitials>(inter ? inter : node->AddComponent<Interstitials>());
  _rewardAd = engine::Ref<Rewarded>(reward ? reward : node->AddComponent<Rewarded>());
  _bannerAd = engine::Ref<Banner>(banner ? banner : node->AddComponent<Banner>());
  // Placed under the start-up scene's root, which is kept already; one made at run time is a root.
  if (!GetNode()->Parent()) engine::DontDestroyOnLoad(GetNode());
}

void MediationManager::Start() {
  IsSkipResumeAds = true;
  IsResumeBanner = false;
  engine::Ref<MediationManager> self(this);
  // Impressions that came in before analytics was ready are sent as soon as it reports success.
  firebaseToken_ = FirebaseManager::onFirebaseInitSuccess.Add([self] {
    if (self) self->SendHeldImpressions();
  });
  services::MediationService& service = services::AdServices::Mediation();
  impressionToken_ = service.ImpressionDataReady.Add([self](const services::ImpressionData& data) {
    if (self) self->OnImpression(data);
  });
  initToken_ = service.InitCompleted.Add([self] {
    QN_Utils::Log("Init Mediation Completed");
    // The service may finish after this object has gone, hence the test of both references.
    if (self && self->_bannerAd) self->_bannerAd->Init();
  });
}

void MediationManager::OnDestroy() {
  QN_Singleton::OnDestroy();
  // These events belong to longer-lived objects, so each subscription from Start is removed by its
  // own token.
  FirebaseManager::onFirebaseInitSuccess.Remove(firebaseToken_);
  services::MediationService& service = services::AdServices::Mediation();
  service.ImpressionDataReady.Remove(impressionToken_);
  service.InitCompleted.Remove(initToken_);
}

void MediationManager::InitializeMediation() {
  // A second call would start the service again and register the format handlers twice.
  if (initialised_) return;
  initialised_ = true;
  services::MediationService& service = services::AdServices::Mediation();
  QN_Utils::Log("Initialize Mediation");
  QN_Utils::Log("Validating the mediation integration");
  service.ValidateIntegration();
  // Consent and the privacy settings are given before Init, so they are in place when the service
  // starts up.
  service.SetConsent(true);
  service.SetMetaData("do_not_sell", "false");
  service.SetMetaData("is_child_directed", "false");
  QN_Utils::Log("Mediation plug-in version " + service.PluginVersion());
  QN_Utils::Log("Mediation initialising");
  service.Init(services::ServiceSettings::Current().Text("ads", "mediationAppKey", ""));
  service.ShouldTrackNetworkState(true);
  // These two register their handlers and begin loading without waiting for the service's
  // completion event, unlike the banner.
  if (_interAd) _interAd->Init();
  if (_rewardAd) _rewardAd->Init();
}

void MediationManager::ShowInterstitials(bool isResume, std::function<void(bool)> callback) {
  // The start condition applies to interstitials requested in play; one shown on return to the app
  // passes without it. A refused request does not call the callback.
  if (!isResume && !UserData::IsStartShowInterAds()) return;
  if (_interAd) _interAd->ShowInterstitial(isResume, std::move(callback));
}

void MediationManager::ShowRewarded(std::function<void(bool)> callback) {
  if (_rewardAd) _rewardAd->ShowRewarded(std::move(callback));
}

void MediationManager::ShowBanner(bool isEnable) {
  if (_bannerAd) _bannerAd->Show(isEnable);
}

void MediationManager::ReloadInitBanner() {
  if (_bannerAd) _bannerAd->Init();
}

void MediationManager::ResetInterstitialCountDown() {
  if (_interAd) _interAd->ResetCountDownTime();
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
  // Subscribers hear changes only: a second true in a row raises no event.
  if (isShowing == isShowingAds_) return;
  isShowingAds_ = isShowing;
  if (onAdsStateChange.HasSubscribers()) onAdsStateChange.Invoke(isShowing);
}

::BANNER_POSITION MediationManager::BANNER_POSITION() {
  // Any setting other than exactly "top", including a missing one, gives the bottom edge.
  bool top = services::ServiceSettings::Current().Text("ads", "bannerPosition", "bottom") == "top";
  return top ? ::BANNER_POSITION::TOP : ::BANNER_POSITION::BOTTOM;
}

void MediationManager::OnImpression(const services::ImpressionData& data) {
  // The revenue is optional. An impression without it is reported to neither analytics nor
  // attribution.
  if (!data.revenue) return;
  double revenue = *data.revenue;
  std::vector<services::EventParameter> parameters = {
      {"ad_platform", std::string("ironSource")}, {"ad_source", data.adNetwork},
      {"ad_unit_name", data.instanceName},        {"ad_format", data.adUnit},
      {"currency", std::string("USD")},           {"value", revenue}};
  if (FirebaseManager::IsReady()) {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent("ad_impression", parameters);
  } else {
    // The list has a fixed limit, so a session where analytics never starts cannot grow it without
    // end. The oldest entry makes room for the newest.
    if (_listTempImpressionData.size() >= kMaxHeldImpressions)
      _listTempImpressionData.erase(_listTempImpressionData.begin());
    _listTempImpressionData.push_back(std::move(parameters));
  }
  std::map<std::string, std::string> extra{{"ad_unit", data.instanceId}};
  // Sent whether or not analytics is ready, which is why SendHeldImpressions replays only the
  // analytics event.
  services::Services::Attribution().LogAdRevenue(data.adNetwork, "USD", revenue, extra);
  std::ostringstream line;
  line << "==> Log ads revenue: NetworkName: " << data.adNetwork << " - NetworkType: ironSource - Revenue: " << revenue
       << " - Currency: USD - Dictionary: {ad_unit: " << data.instanceId << "}";
  QN_Utils::Log(line.str());
}

void MediationManager::SendHeldImpressions() {
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (!firebase) return;
  // The list is moved out and emptied before sending, so a second success event finds nothing to
  // send again.
  auto held = std::move(_listTempImpressionData);
  _listTempImpressionData.clear();
  for (const auto& parameters : held) firebase->LogEvent("ad_impression", parameters);
}

void MediationManager::OnApplicationFocus(bool hasFocus) {
  services::AdServices::Mediation().OnApplicationPause(!hasFocus);
  if (!hasFocus) {
    countTimeCheckScreenShot = 0;
    // State 1 means focus is lost and time is being counted, 2 means the count reached
    // kScreenShotSeconds, and 0 means the app has focus.
    stateCheckScreenShot = 1;
    return;
  }
  // Read before the reset below, which would otherwise wipe what happened while focus was away.
  int remembered = stateCheckScreenShot;
  countTimeCheckScreenShot = 0;
  stateCheckScreenShot = 0;
  // Focus lost while frames kept running long enough to reach state 2 starts no return check, and
  // neither does a return from one of our own ads.
  if (remembered != 2 && !IsShowingAds()) StartRoutine(ReturnCheck());
}

void MediationManager::Update() {
  if (stateCheckScreenShot != 1) return;
  // Time adds up only in frames that run without focus. If the app is suspended and no frames run,
  // the state is still 1 on return and the check goes ahead.
  countTimeCheckScreenShot += engine::Time::deltaTime();
  if (countTimeCheckScreenShot >= kScreenShotSeconds) stateCheckScreenShot = 2;
}

engine::Routine MediationManager::ReturnCheck() {
  // The flags are read after the wait, so ad handlers that run around the return of focus can
  // still set them in time.
  co_await engine::Wait(kReturnCheckDelay);
  if (IsResumeBanner) {
    // A return from a banner click is used up here. This exit leaves IsSkipResumeAds as it was, as
    // does the next one, when resume ads are switched off.
    IsResumeBanner = false;
    co_return;
  }
  if (!QN_Data::GetBoolData(QuorinSDK::QN_Config::FIREBASE_RESUME_ADS)) co_return;
  if (!IsSkipResumeAds && UserData::IsPlayFirstLevel()) {
    if (QN_Data::GetBoolData("resume_open_ad")) {
      if (AppOpenAdManager* aoa = AppOpenAdManager::Instance()) aoa->ShowAppOpenAdInGame();
    } else {
      // Passing true skips both the start condition and the interval between interstitials.
      ShowInterstitials(true, nullptr);
    }
  }
  // A skip request covers one check that gets this far; the next return may show an ad unless
  // something sets the flag again.
  IsSkipResumeAds = false;
}
