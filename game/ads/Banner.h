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

 private:
  void LoadBanner();
  engine::Routine RetryLoad(double delay);
  engine::RoutineHandle retry_;
};
