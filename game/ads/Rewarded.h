#pragma once
#include <functional>

#include "engine/core/Component.h"

// The mediated rewarded video. Loading is the service's own.
class Rewarded : public engine::Component {
 public:
  std::function<void(bool)> _callBack;
  bool _isInit = false;

  void Init();
  void ShowRewarded(std::function<void(bool)> callBack);

 private:
  void OnClosed();
};
