/*
 * Keeps an interstitial loaded and shows it when the pacing rules allow. Init registers the
 * service handlers and starts the first load; after a close or a failed show the next load begins,
 * and a failed load is retried after a growing wait. ShowInterstitial checks the clock that Update
 * advances, stores the caller's callback, then opens the ad from the splash's callback. The closed
 * and showFailed handlers deliver the result through CallBack and take the splash down.
 */
#include "game/ads/Interstitials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdsScreens.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_Config.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/QN_Utils.h"
#include "game/analytics/SDKManager.h"
#include "services/ads/AdServices.h"
#include "services/ads/MediationService.h"

POMELLE_REGISTER_COMPONENT(Interstitials)

using QuorinSDK::QN_Data;
using QuorinSDK::QN_Utils;

namespace {
// Seconds as a reader expects them: 10, not 9.99998 after a float clock summed 1/60 s steps.
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  std::string text = buf;
  // A whole number loses its decimal: 9.99998 prints as 10.0 and becomes 10, while 2.54 stays 2.5.
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}
}  // namespace

// The exponent is held between 0 and 6, so attempt 3 gives 8 s, attempt 9 gives 64 s, and zero or
// less gives 1 s.
double Interstitials::RetryDelay(int retryAttempt) { return std::pow(2.0, std::min(6, std::max(0, retryAttempt))); }

void Interstitials::Init() {
  engine::Ref<Interstitials> self(this);
  services::MediationService::InterstitialHandlers h;
  h.ready = [self] {
    if (!self) return;
    self->_retryAttempt = 0;
    SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_INTER_API_CALLED);
  };
  h.loadFailed = [self](const services::AdError& error) {
    if (!self) return;
    self->_retryAttempt += 1;
    double delay = RetryDelay(self->_retryAttempt);
    engine::Log::Info("Interstitial load failed (", error.message, "); retry in ", Seconds(delay), " s");
    // Only the newest retry stays pending.
    self->StopRoutine(self->retry_);
    self->retry_ = self->StartRoutine(self->RetryLoad(delay));
  };
  h.opened = [] {
    SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_INTER_DISPLAYED);
    // The count is stored, so it goes on across sessions. The numbered event is sent for the first
    // 20 displays; the plain one above is sent each time.
    int count = QN_Data::AFInterDisplayedTime() + 1;
    QN_Data::SetAFInterDisplayedTime(count);
    QN_Utils::Log("ads inters displayed count " + std::to_string(count));
    if (count <= 20) SDKManager::PushAFEvent("af_inters_displayed_" + std::to_string(count) + "_times");
  };
  h.clicked = [] { engine::Log::Info("Interstitial clicked"); };
  h.showSucceeded = [] { engine::Log::Info("Interstitial show succeeded"); };
  h.showFailed = [self](const services::AdError& error) {
    engine::Log::Info("Interstitial show failed: ", error.message);
    // The result goes out before the splash is removed. The pacing clock is not restarted here, so
    // a failed show does not cost the player's next ad its turn.
    if (self) self->CallBack(false);
    MediationManager::ToggleIsShowingAds(false);
    AdsScreens::ShowSplash(false, nullptr);
    // The failed ad is gone; without a load nothing would be ready again.
    if (self) self->LoadInterstitial();
  };
  h.closed = [self] {
    if (!self) return;
    self->_retryAttempt = 0;
    self->LoadInterstitial();
    self->CallBack(true);
    // The clock restarts at closing, so the time spent watching does not count towards the next
    // interval.
    self->_timeInter = 0;
    MediationManager::ToggleIsShowingAds(false);
    AdsScreens::ShowSplash(false, nullptr);
  };
  services::AdServices::Mediation().SetInterstitialHandlers(std::move(h));
  QN_Utils::Log("Initialize InterstitialAds");
  _isInit = true;
  LoadInterstitial();
}

void Interstitials::Update() {
  if (_isInit) _timeInter += engine::Time::deltaTime();
}

void Interstitials::LoadInterstitial() { services::AdServices::Mediation().LoadInterstitial(); }

engine::Routine Interstitials::RetryLoad(double delay) {
  co_await engine::Wait(delay);
  // Cleared before loading, so a failure reported at once does not stop this running routine.
  retry_ = {};
  LoadInterstitial();
}

void Interstitials::CallBack(bool result) {
  // The member is emptied before the call. A callback that asks for another interstitial can then
  // store its own without it being wiped, and no callback runs twice.
  auto callBack = std::move(_callBack);
  _callBack = nullptr;
  if (callBack) callBack(result);
}

void Interstitials::ShowInterstitial(bool isResume, std::function<void(bool)> callBack) {
  if (!_isInit) {
    QN_Utils::Log("Interstitial not initialised yet", QuorinSDK::LogType::Warning);
    return;
  }
  int interval = QN_Data::GetIntData(QuorinSDK::QN_Config::FIREBASE_ADS_INTER_TIME);
  // With an interval of 30 and the clock at 12.4, the request is refused and 17.6 seconds are
  // logged. A return to the app skips this wait.
  if (!isResume && _timeInter < interval) {
    QN_Utils::Log("Interstitial threshold not reacherd " + Seconds(interval - _timeInter) + " sec left");
    return;
  }
  SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_INTER_ELIGIBLE);
  // Stored before the readiness test, because CallBack(false) below hands out the stored one.
  _callBack = std::move(callBack);
  services::MediationService& service = services::AdServices::Mediation();
  if (!service.IsInterstitialReady()) {
    CallBack(false);
    QN_Utils::Log("Interstitial Ad not ready");
    return;
  }
  // The ad opens from the splash's callback, so the splash is up first. The showing state is
  // raised just before the ad, so that a focus change it causes starts no return check.
  AdsScreens::ShowSplash(true, [] {
    MediationManager::ToggleIsShowingAds(true);
    services::AdServices::Mediation().ShowInterstitial();
  });
}
