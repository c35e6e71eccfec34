#include "game/ads/Rewarded.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/ads/Interstitials.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_Config.h"
#include "game/analytics/QN_Utils.h"
#include "game/analytics/SDKManager.h"
#include "services/ads/AdServices.h"
#include "services/ads/MediationService.h"

POMELLE_REGISTER_COMPONENT(Rewarded)

using QuorinSDK::QN_Utils;

void Rewarded::Init() {
  engine::Ref<Rewarded> self(this);
  services::MediationService::RewardedHandlers h;
  h.opened = [] { SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_REWARD_DISPLAYED); };
  h.closed = [self] {
    if (self) self->OnClosed();
  };
  h.available = [] { SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_REWARD_API_CALLED); };
  h.unavailable = [] { engine::Log::Info("Rewarded video unavailable"); };
  h.showFailed = [self](const services::AdError& error) {
    engine::Log::Info("Rewarded video show failed: ", error.message);
    if (self) self->OnClosed();
  };
  h.rewarded = [self] {
    if (!self) return;
    QN_Utils::Log("On Reward Received");
    auto callBack = std::move(self->_callBack);
    self->_callBack = nullptr;
    if (callBack) callBack(true);
    // A reward earns the player a full interval without an interstitial.
    if (auto* inter = self->GetComponent<Interstitials>()) inter->ResetCountDownTime();
  };
  h.clicked = [] { engine::Log::Info("Rewarded video clicked"); };
  services::AdServices::Mediation().SetRewardedHandlers(std::move(h));
  QN_Utils::Log("Initialize RewardedAds");
  _isInit = true;
}

void Rewarded::ShowRewarded(std::function<void(bool)> callBack) {
  if (!_isInit) return;
  _callBack = std::move(callBack);
  SDKManager::PushAFEvent(QuorinSDK::QN_Config::AF_REWARD_ELIGIBLE);
  services::MediationService& service = services::AdServices::Mediation();
  if (service.IsRewardedVideoAvailable()) {
    MediationManager::ToggleIsShowingAds(true);
    service.ShowRewardedVideo();
    return;
  }
  QN_Utils::Log("Rewarded Ad not ready");
  // Called once and forgotten: kept, a later close of another video would answer this request
  // a second time.
  auto pending = std::move(_callBack);
  _callBack = nullptr;
  if (pending) pending(false);
}

void Rewarded::OnClosed() {
  // A close before the reward tells the caller false; the reward may still follow (true).
  if (_callBack) _callBack(false);
  MediationManager::ToggleIsShowingAds(false);
}
