/*
 * Keeps one banner view at a time and replaces it on a timer. LoadAd is the centre: it builds a
 * new view through CreateBannerView, picks a collapsible or normal request from the game's state
 * and, in game, starts a Reload coroutine that calls LoadAd again. A second Reload, held in
 * retryNormal_, follows a normal banner that failed to load. LoadAd stops both timers before
 * starting a new one, so chains of reloads don't pile up.
 */
#include "game/ads/AdMobBanner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_Data.h"
#include "game/gameplay/GameController.h"
#include "services/ServiceSettings.h"
#include "services/ads/AdServices.h"
#include "services/ads/BannerView.h"
#include "services/ads/MobileAdsService.h"

POMELLE_REGISTER_COMPONENT(AdMobBanner)

using QuorinSDK::QN_Data;

namespace {
// A random (version 4) id in its standard hyphenated text form.
std::string NewRequestId() {
  auto& rng = engine::Random::Engine();
  unsigned char b[16];
  for (auto& byte : b) byte = static_cast<unsigned char>(rng() & 0xff);
  // Byte 6 carries the version in its high four bits and byte 8 the variant in its top two: 0xAB
  // becomes 0x4B in byte 6, and 0xFF becomes 0xBF in byte 8.
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[b[i] >> 4];
    s += hex[b[i] & 15];
  }
  return s;
}
}  // namespace

AdMobBanner::AdMobBanner() = default;
AdMobBanner::~AdMobBanner() = default;

void AdMobBanner::Awake() {
  const services::ServiceSettings& s = services::ServiceSettings::Current();
  ANDROID_AD_UNIT_ID = s.Text("ads", "bannerAndroidUnitId", "");
  IOS_AD_UNIT_ID = s.Text("ads", "bannerIosUnitId", "");
  IsDebug = s.Flag("ads", "bannerDebug", false);
  _bannerPosition = MediationManager::BANNER_POSITION();
  // Placed under the start-up scene's root, which is kept already; one made at run time is a root.
  if (!GetNode()->Parent()) engine::DontDestroyOnLoad(GetNode());
}

void AdMobBanner::CreateBannerView() {
  DestroyBannerView();
  // Without an id of the build's own the service's test id keeps banners working.
  _adUnitId = IsDebug || ANDROID_AD_UNIT_ID.empty() ? services::MobileAdsService::kTestAdaptiveBannerUnitId
                                                    : ANDROID_AD_UNIT_ID;
  _bannerView = services::AdServices::MobileAds().CreateBannerView(_adUnitId, _bannerPosition == BANNER_POSITION::TOP
                                                                                  ? services::BannerPlacement::Top
                                                                                  : services::BannerPlacement::Bottom);
  // Callbacks that touch this component test the Ref first, as they may fire after it has gone.
  // Where the view is read, _bannerView is tested too, since DestroyBannerView empties it.
  engine::Ref<AdMobBanner> self(this);
  services::BannerView& view = *_bannerView;
  view.OnBannerAdLoaded = [self] {
    if (self && self->_bannerView) self->adLoaded_ = true;
    if (self && self->_bannerView)
      engine::Log::Debug("Collapsible banner view loaded an ad with response : ",
                         self->_bannerView->GetResponseInfo().ToString());
  };
  view.OnBannerAdLoadFailed = [self](const services::AdError& error) {
    engine::Log::Debug("Collapsible banner view failed to load an ad with error : ", error.message);
    if (self) self->adLoaded_ = false;
    // A collapsible banner needs no retry here: it is requested only in game, where LoadAd has
    // already started the reload timer.
    if (!self || self->_bannerType != BANNER_TYPE::NORMAL) return;
    // Another failure restarts the wait instead of adding a second one.
    self->StopRoutine(self->retryNormal_);
    self->retryNormal_ = self->StartRoutine(self->Reload(kNormalRetrySeconds, false));
  };
  view.OnAdPaid = [self](const services::AdValue& value) {
    if (!self || !self->_bannerView || value.valueMicros <= 0) return;
    AppOpenAdManager* aoa = AppOpenAdManager::Instance();
    if (aoa)
      aoa->LogImpression(value, self->_bannerView->GetResponseInfo(), "Collapsible");
    else
      engine::Log::Debug("Log ad collapsible impression fail!");
  };
  view.OnAdImpressionRecorded = [] { engine::Log::Debug("Collapsible banner view recorded an impression."); };
  view.OnAdClicked = [] {
    engine::Log::Debug("Collapsible banner view was clicked.");
    MediationManager::IsSkipResumeAds = true;
  };
  view.OnAdFullScreenContentOpened = [] { engine::Log::Debug("Collapsible banner view full screen content opened."); };
  view.OnAdFullScreenContentClosed = [] { engine::Log::Debug("Collapsible banner view full screen content closed."); };
}

float AdMobBanner::ReloadDelay() const {
  GameController* game = GameController::Instance();
  // The flag holds until a Reload clears it, so the waits before and after that read different
  // settings, each asked for within 1 to 3600 seconds.
  bool first = game && game->isFirstShowCollap;
  return static_cast<float>(
      QN_Data::GetIntDataInRange(first ? "first_open_collap_ads" : "time_reload_collap_ad", 1, 3600));
}

void AdMobBanner::LoadAd(BANNER_TYPE /*type*/) {
  DestroyBannerView();
  GameController* game = GameController::Instance();
  bool inGame = game && game->IsIngame;
  // While isFirstShowCollap is set the banner is a normal one, even in game; the first Reload
  // clears the flag and so opens the way to a collapsible one.
  bool collapsible = game && !game->isFirstShowCollap && inGame && QN_Data::GetBoolData("enable_collap_ingame");
  CreateBannerView();
  _adRequest = {};
  if (collapsible)
    _adRequest.extras["collapsible"] = _bannerPosition == BANNER_POSITION::BOTTOM ? "bottom" : "top";
  else
    _adRequest.extras["collapsible_request_id"] = NewRequestId();
  // Both timers were set for the earlier banner; left running, either would call LoadAd again and
  // replace the new one early.
  StopRoutine(_countDownReloadAd);
  _countDownReloadAd = {};
  StopRoutine(retryNormal_);
  retryNormal_ = {};
  _time_collap = ReloadDelay();
  // Outside the game no reload timer starts, so a loaded banner stays until another call replaces
  // it.
  if (inGame) _countDownReloadAd = StartRoutine(Reload(_time_collap, true));
  // Set before the view loads, because the failure callback reads _bannerType to decide on a
  // retry.
  _bannerType = collapsible ? BANNER_TYPE::COLLAPSIBLE : BANNER_TYPE::NORMAL;
  _bannerView->LoadAd(_adRequest);
}

engine::Routine AdMobBanner::Reload(double delay, bool stored) {
  co_await engine::Wait(delay);
  // Forget this routine's handle before LoadAd stops the stored one: it must not stop itself.
  if (stored)
    _countDownReloadAd = {};
  else
    retryNormal_ = {};
  // Cleared before LoadAd, which reads it both to allow a collapsible banner and to choose the
  // next delay.
  if (GameController* game = GameController::Instance()) game->isFirstShowCollap = false;
  LoadAd(_bannerType);
}

void AdMobBanner::ShowBannerCollap() {
  // Only the timer starts here; the current banner stays up until Reload runs after the delay.
  _time_collap = ReloadDelay();
  // One timer at a time: a second request while one runs would double every later reload.
  StopRoutine(_countDownReloadAd);
  _countDownReloadAd = StartRoutine(Reload(_time_collap, true));
}

void AdMobBanner::DestroyBannerView() {
  // LoadAd gets here twice, directly and through CreateBannerView; the second time the pointer is
  // already empty and there is nothing to destroy.
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
  adLoaded_ = false;
}
