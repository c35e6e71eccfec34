#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The mediated interstitial: loading with a growing retry wait, the pacing clock and showing
// behind the ad splash.
class Interstitials : public engine::Component {
 public:
  int _retryAttempt = 0;
  // Scaled seconds since the pacing clock last restarted; double, so 1800 frames make 30 s.
  double _timeInter = 0;
  std::function<void(bool)> _callBack;
  bool _isInit = false;

  // 2, 4, 8, 16, 32, then 64 s for every further failure in a row.
  static double RetryDelay(int retryAttempt);

  void Init();
  void Update() override;
  void ShowInterstitial(bool isResume, std::function<void(bool)> callBack);
  void ResetCountDownTime() { _timeInter = 0; }

 private:
  void LoadInterstitial();
  engine::Routine RetryLoad(double delay);
  void CallBack(bool result);
  engine::RoutineHandle retry_;
};
