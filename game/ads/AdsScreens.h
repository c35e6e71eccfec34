#pragma once
#include <functional>

// The two screens the ads drive: the splash before an interstitial and the end of the loading
// screen, both the screen framework's. Tests can put hooks in their place; without a screen
// framework the ads flow stays whole (no splash; the loading screen's end steps run directly).
class AdsScreens {
 public:
  using SplashHook = std::function<void(bool isEnable, std::function<void()> callBack)>;
  using DoneLoadingHook = std::function<void()>;

  static void SetSplash(SplashHook hook);
  static void SetDoneLoading(DoneLoadingHook hook);

  static void ShowSplash(bool isEnable, std::function<void()> callBack);
  // Ends the loading screen; callers test `_isForceLoad` first.
  static void DoneLoading();
};
