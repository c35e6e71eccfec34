#pragma once
#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// The comfort popup: one switch per comfort setting (on means the setting is on), applied and
// stored the moment it is flipped.
class Comfort : public Popup {
 public:
  engine::Ref<engine::Toggle> _toggleReduceMotion;
  engine::Ref<engine::Toggle> _toggleLargerText;
  engine::Ref<engine::Toggle> _toggleHighContrast;
  engine::Ref<engine::Toggle> _toggleCaptions;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void SetUpPopup() override { SetUpComfort(); }

  // Shows the stored settings on the switches without changing them.
  void SetUpComfort();
  void OnClickClose();

 private:
  engine::Ref<engine::Button> _closeButton;
};
