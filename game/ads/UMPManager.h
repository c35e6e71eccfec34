#pragma once
#include <functional>

#include "game/core/Singleton.h"

// The consent flow. Until consent lands, consent counts as not required: the callback runs at once.
class UMPManager : public Singleton<UMPManager> {
 public:
  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);
};
