/*
 * Keeps three toggles in step with the stored preferences and slides the panel that holds them. A
 * user's tap runs from the toggle's handler into UserData, and Update carries the stored values
 * back to the toggles every frame, so UserData is the single source of truth. The slide itself
 * happens in SettingPanelSlide, on flags this component owns.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/FindManager.h"
#include "game/ui/SettingPanelSlide.h"
#include "game/ui/UIManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(SettingsPanel)

namespace {

void PlayButtonSound() {
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
}

}  // namespace

void SettingsPanel::Configure(TemplateReader& reader) {
  reader.Bind("_layoutSetting", _layoutSetting);
  reader.Bind("_toggleVibrate", _toggleVibrate);
  reader.Bind("_toggleSound", _toggleSound);
  reader.Bind("_toggleMusic", _toggleMusic);
  reader.Bind("_buttonComfort", _buttonComfort);
  reader.Read("_hiddenY", _hiddenY);
}

void SettingsPanel::Awake() {
  if (_toggleVibrate) _toggleVibrate->onValueChanged.Add([this](bool) { ToggleVibrate(); });
  if (_toggleSound) _toggleSound->onValueChanged.Add([this](bool) { ToggleSound(); });
  if (_toggleMusic) _toggleMusic->onValueChanged.Add([this](bool) { ToggleMusic(); });
  if (_buttonComfort) _buttonComfort->onClick.Add([this] { OnClickComfort(); });
}

void SettingsPanel::Update() { ShowPreferences(); }

void SettingsPanel::OnDestroy() { Unsubscribe(); }

void SettingsPanel::ShowPreferences() {
  auto show = [](Toggle* toggle, bool preference) {
    // Switch and preference are opposites, so equal values mean the switch is stale: with music
    // true and the switch on, it is set to off. Setting it without notifying keeps the handlers
    // from writing the preference again and playing the click.
    if (toggle && toggle->IsOn() == preference) toggle->SetIsOnWithoutNotify(!preference);
  };
  show(_toggleMusic.Get(), UserData::IsMusic());
  show(_toggleSound.Get(), UserData::IsSound());
  show(_toggleVibrate.Get(), UserData::IsVibrate());
}

void SettingsPanel::SetUpSettingsPanel() {
  ShowPreferences();
  ToggleSetting(true);
}

void SettingsPanel::Subscribe() {
  // Token 0 means not subscribed. A repeated call adds no second callback, and a call that finds
  // no manager leaves 0, so a later one can still subscribe.
  if (settingToken_ != 0) return;
  if (GameManager* manager = FindManager<GameManager>()) {
    settingToken_ = manager->SettingCallback.Add([this] { OffToggleSetting(); });
  }
}

void SettingsPanel::Unsubscribe() {
  if (settingToken_ == 0) return;
  // The callback holds a bare this, so it has to be removed before the panel is destroyed;
  // OnDestroy relies on this.
  if (GameManager* manager = FindManager<GameManager>()) manager->SettingCallback.Remove(settingToken_);
  settingToken_ = 0;
}

void SettingsPanel::OnClickSetting() {
  PlayButtonSound();
  ToggleSetting(false);
}

void SettingsPanel::ToggleSetting(bool isForceOff) {
  // Both flags go by reference: the slide updates them here, and OffToggleSetting reads the
  // result.
  SettingPanelSlide::Toggle(_layoutSetting.Get(), isForceOff, _settingState, _enableToggleSetting, _hiddenY,
                            kSlideTime);
}

void SettingsPanel::OffToggleSetting() {
  if (!_layoutSetting || !_layoutSetting->ActiveSelf() || !_enableToggleSetting) return;
  ToggleSetting(false);
}

void SettingsPanel::ToggleVibrate() {
  // A missing switch counts as off, which stores the preference as on.
  UserData::SetIsVibrate(!(_toggleVibrate && _toggleVibrate->IsOn()));
  AudioManager::Vibrate();  // only when vibration is now on
  PlayButtonSound();
}

void SettingsPanel::ToggleSound() {
  UserData::SetIsSound(!(_toggleSound && _toggleSound->IsOn()));
  // Heard only when sound is now on; the sound player reads the switch itself.
  PlayButtonSound();
}

void SettingsPanel::ToggleMusic() {
  UserData::SetIsMusic(!(_toggleMusic && _toggleMusic->IsOn()));
  // Called after the preference is stored, whether music was turned on or off.
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlayMusic();
  PlayButtonSound();
}

void SettingsPanel::OnClickComfort() {
  PlayButtonSound();
  ToggleSetting(true);
  if (UIManager* ui = UIManager::Instance()) ui->ShowComfort();
}
