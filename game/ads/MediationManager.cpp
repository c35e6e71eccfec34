#include "game/ads/MediationManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

POMELLE_REGISTER_COMPONENT(MediationManager)

void MediationManager::InitializeMediation() { engine::Log::Debug("MediationManager: ads not available"); }

void MediationManager::ShowInterstitials(bool /*isResume*/, std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void MediationManager::ShowRewarded(std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void MediationManager::ShowBanner(bool /*isEnable*/) {}

void MediationManager::ResetInterstitialCountDown() {}
