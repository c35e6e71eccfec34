/*
 * Drives the mediation service's single banner. Init registers the handlers, starts a load and
 * leaves the banner hidden until Show(true) is called. The loaded and loadFailed handlers keep the
 * state that IsShowingAd reads, and a failure schedules RetryLoad, which loads again after a
 * growing wait.
 */
#include "game/ads/Banner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/ads/Interstitials.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_Utils.h"
#include "services/ads/AdServices.h"
#include "services/ads/MediationService.h"

POMELLE_REGISTER_COMPONENT(Banner)

float Banner::ConvertPixelsToDp(float px) {
  float dpi = engine::Screen::dpi();
  // Scales to a 160 dpi base: 100 px at 320 dpi give 50. An unknown density of 0 returns the
  // pixels unchanged instead of dividing by zero.
  return dpi > 0 ? px / (dpi / 160.0f) : px;
}

void Banner::Init() {
  engine::Ref<Banner> self(this);
  services::MediationService::BannerHandlers h;
  h.loaded = [self] {
    if (!self) return;
    self->_retryAttempt = 0;
    self->loaded_ = true;
  };
  h.loadFailed = [self](const services::AdError& error) {
    if (!self) return;
    self->loaded_ = false;
    self->_retryAttempt += 1;
    double delay = Interstitials::RetryDelay(self->_retryAttempt);
    engine::Log::Info("Banner load failed (", error.message, "); retry in ", delay, " s");
    // A retry still waiting is dropped first, so repeated failures leave one pending load, not
    // several.
    self->StopRoutine(self->retry_);
    self->retry_ = self->StartRoutine(self->RetryLoad(delay));
  };
  h.clicked = [] {
    MediationManager::IsSkipResumeAds = true;
    MediationManager::IsResumeBanner = true;
  };
  h.leftApplication = [] { MediationManager::IsSkipResumeAds = true; };
  h.screenPresented = [] { engine::Log::Info("Banner screen presented"); };
  h.screenDismissed = [] { engine::Log::Info("Banner screen dismissed"); };
  services::AdServices::Mediation().SetBannerHandlers(std::move(h));
  QuorinSDK::QN_Utils::Log("Initialize BannerAds");
  // Must come before Show below, which ignores calls until it is set.
  _isInit = true;
  LoadBanner();
  MediationManager::SetInitBanner(true);
  Show(false);
}

void Banner::Show(bool isEnable) {
  if (!_isInit) return;
  displayed_ = isEnable;
  if (isEnable)
    services::AdServices::Mediation().DisplayBanner();
  else
    services::AdServices::Mediation().HideBanner();
}

void Banner::LoadBanner() {
  services::AdServices::Mediation().LoadBanner(MediationManager::BANNER_POSITION() == BANNER_POSITION::TOP
                                                   ? services::BannerPlacement::Top
                                                   : services::BannerPlacement::Bottom);
}

engine::Routine Banner::RetryLoad(double delay) {
  co_await engine::Wait(delay);
  // The handle is cleared before loading; a failure reported from inside LoadBanner would
  // otherwise stop the routine that is running it.
  retry_ = {};
  LoadBanner();
}
