#pragma once
#include "engine/core/Component.h"

// Removes an effect's node a fixed time after it appears, so whoever places the effect need not
// keep track of it.
class EffectLifetime : public engine::Component {
 public:
  float _lifetime = 1.5f;  // game seconds

  void Configure(engine::TemplateReader& reader) override;
  void Start() override;
};
