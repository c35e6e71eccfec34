#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// One switch of the settings popup: shows and flips one of the player's preferences.
class SettingButton : public engine::Component {
 public:
  Configs::SETTING_BUTTON state = Configs::SETTING_BUTTON::MUSIC;
  // Entry 0 shows while the preference is off, entry 1 while it is on.
  std::vector<engine::Ref<engine::Node>> _listIcon;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  // The mute key can flip a preference while the popup is open: the icons follow it.
  void Update() override { CheckState(); }

  void CheckState();
  void OnClickBtn();

 private:
  void ChangeState(bool isOn);
  engine::Ref<engine::Button> _button;
};
