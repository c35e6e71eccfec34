#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
class ToolManager;

// The authoring screen's settings popup: the mode switches (default skin, reward, daily reward,
// try skin) and the saves of the three global edits.
//
// Template properties: the four toggles, "_toolManager", and the buttons "_closeButton",
// "_saveDefaultSkinButton", "_saveRewardButton", "_saveDailyRewardButton".
class SettingToolPopup : public engine::Component {
 public:
  engine::Ref<engine::Toggle> _setRewardToggle, _setDailyRewardToggle, _setDefaultSkinToggle, _setTrySkinToggle;
  engine::Ref<ToolManager> _toolManager;
  engine::Ref<engine::Button> _closeButton, _saveDefaultSkinButton, _saveRewardButton, _saveDailyRewardButton;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  // Shows the popup with each toggle set from its mode flag.
  void Show();
  void Hide();
  void SetToggles();

  void OnClickClose();
  void OnClickToggleSetDefaultSkin(bool on);
  void OnClickSaveDefaultSkin();
  void OnClickToggleReward(bool on);
  void OnClickSaveReward();
  void OnClickToggleDailyReward(bool on);
  void OnClickSaveDailyReward();
  void OnClickToggleTrySkin(bool on);

 private:
  ToolManager* Manager();
};
