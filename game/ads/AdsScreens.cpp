/*
 * Sends the two screen requests of the ads flow to a hook when one is set, else to UIManager, else
 * to a fallback, so the caller's flow continues in each case. The hooks live in a function-local
 * static that is emptied when static state is reset.
 */
#include "game/ads/AdsScreens.h"

#include "engine/core/StaticState.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"

namespace {
struct Hooks {
  AdsScreens::SplashHook splash;
  AdsScreens::DoneLoadingHook doneLoading;
};
Hooks& TheHooks() {
  static Hooks hooks;
  static const bool registered = [] {
    engine::StaticState::OnReset([] { hooks = {}; });
    return true;
  }();
  (void)registered;
  return hooks;
}
}  // namespace

void AdsScreens::SetSplash(SplashHook hook) { TheHooks().splash = std::move(hook); }
void AdsScreens::SetDoneLoading(DoneLoadingHook hook) { TheHooks().doneLoading = std::move(hook); }

void AdsScreens::ShowSplash(bool isEnable, std::function<void()> callBack) {
  if (TheHooks().splash) {
    TheHooks().splash(isEnable, std::move(callBack));
    return;
  }
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowSplash(isEnable, std::move(callBack));
    return;
  }
  // With no screen to wait for, the callback runs before ShowSplash returns; an interstitial
  // waiting behind the splash would otherwise not be shown.
  if (callBack) callBack();
}

void AdsScreens::DoneLoading() {
  if (TheHooks().doneLoading) {
    TheHooks().doneLoading();
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (ui && ui->_loading) {
    ui->_loading->DoneLoading();
    return;
  }
  // No loading screen to end: what its end does for the ads.
  AppOpenAdManager* aoa = AppOpenAdManager::Instance();
  if (aoa) aoa->_isForceLoad = true;
  // Must be set before CheckShowCollapBanner below, which returns early while this flag is false.
  if (aoa) aoa->IsLoadingScreenDone = true;
  if (MediationManager* m = MediationManager::Instance()) m->ResetInterstitialCountDown();
  if (aoa) aoa->CheckShowCollapBanner();
}
