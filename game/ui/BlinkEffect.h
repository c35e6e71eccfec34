#pragma once
#include "engine/core/Component.h"

// Removes a played effect. The effect's own animation calls DestroyEffect when it has shown.
class BlinkEffect : public engine::Component {
 public:
  static constexpr float kLinger = 1.0f;
  void DestroyEffect();
};
