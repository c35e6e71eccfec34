#pragma once
#include "engine/core/Component.h"

// The touch effect's own animation: a soft ring that grows and fades on real time, so it also
// plays while the game's time is stopped.
class TouchRipple : public engine::Component {
 public:
  float duration = 0.6f;
  float startScale = 0.4f;
  float endScale = 1.2f;

  void Configure(engine::TemplateReader& reader) override;
  void OnEnable() override {
    elapsed_ = 0;
    Apply();
  }
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0;
};
