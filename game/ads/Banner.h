#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The mediated banner: loaded hidden at the configured edge, retried with a growing wait.
class Banner : public engine::Component {
 public:
  bool _isInit = false;
  int _retryAttempt = 0;

  static float ConvertPixelsToDp(float px);

  void Init();
  void Show(bool isEnable);
  // Loaded and asked to show: the mediated banner is on screen.
  bool IsShowingAd() const { return _isInit && loaded_ && displayed_; }

 private:
  void LoadBanner();
  engine::Routine RetryLoad(double delay);
  engine::RoutineHandle retry_;
  bool loaded_ = false, displayed_ = false;
};
