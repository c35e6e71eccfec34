#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Node;
class Toggle;
}  // namespace engine

// The drop-down settings panel of the home and dress-up screens, on the node that holds it: the
// three switches, the button to the comfort popup (a switch that is on means its feature is off), the slide's state,
// and the close on a press outside the settings controls. The screens forward their settings operations here.
class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::Node> _layoutSetting;  // the part that slides
  engine::Ref<engine::Toggle> _toggleVibrate;
  engine::Ref<engine::Toggle> _toggleSound;
  engine::Ref<engine::Toggle> _toggleMusic;
  engine::Ref<engine::Button> _buttonComfort;  // opens the comfort popup

  static constexpr float kHiddenY = 395;
  // Where the sliding part waits, above its open place; a taller panel under a mask needs more.
  float _hiddenY = kHiddenY;
  static constexpr float kSlideTime = 0.3f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  // The preferences change under the panel too (the mute key): the switches follow them at once.
  void Update() override;
  void OnDestroy() override;

  // Shows the preferences on the switches without changing them and closes the panel at once.
  void SetUpSettingsPanel();
  // GameManager's SettingCallback closes the open panel while subscribed.
  void Subscribe();
  void Unsubscribe();

  void OnClickSetting();
  void ToggleSetting(bool isForceOff);
  // A press outside the settings controls closes the open panel.
  void OffToggleSetting();
  void ToggleVibrate();
  void ToggleSound();
  void ToggleMusic();
  // Closes the panel at once and opens the comfort popup over the screen.
  void OnClickComfort();

  bool SettingState() const { return _settingState; }
  bool EnableToggleSetting() const { return _enableToggleSetting; }
  bool Subscribed() const { return settingToken_ != 0; }

 private:
  void ShowPreferences();

  bool _settingState = false;
  bool _enableToggleSetting = true;
  int settingToken_ = 0;
};
