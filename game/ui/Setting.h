#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
}
class SettingButton;

// The settings popup: one switch button per preference (music, sound, vibration) and a close.
class Setting : public Popup {
 public:
  std::vector<engine::Ref<SettingButton>> _listBtn;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpSetting();
  void OnClickClose();
  void OnBack() override { OnClickClose(); }

 private:
  engine::Ref<engine::Button> _closeButton;
};
