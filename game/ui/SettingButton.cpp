/*
 * Shows one stored preference as a pair of icons and flips it on a tap. The kind read in Configure
 * selects the preference for both CheckState, which only draws, and OnClickBtn, which writes,
 * redraws and then tells the audio.
 */
#include "game/ui/SettingButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/core/UserData.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(SettingButton)

void SettingButton::Configure(TemplateReader& reader) {
  int kind = static_cast<int>(state);
  reader.Read("state", kind);
  // A number outside 0 to VIBRATE leaves the earlier kind in place and gives a warning. VIBRATE is
  // taken as the highest kind, so one added after it needs this limit moved.
  if (kind >= 0 && kind <= static_cast<int>(Configs::SETTING_BUTTON::VIBRATE)) {
    state = static_cast<Configs::SETTING_BUTTON>(kind);
  } else {
    reader.Warn("state", "is not a setting button kind");
  }
  reader.Bind("_listIcon", _listIcon);
}

void SettingButton::Awake() {
  _button = GetComponent<Button>();
  if (_button) _button->onClick.Add([this] { OnClickBtn(); });
}

void SettingButton::CheckState() {
  switch (state) {
    case Configs::SETTING_BUTTON::MUSIC:
      ChangeState(UserData::IsMusic());
      break;
    case Configs::SETTING_BUTTON::SOUND:
      ChangeState(UserData::IsSound());
      break;
    case Configs::SETTING_BUTTON::VIBRATE:
      ChangeState(UserData::IsVibrate());
      break;
  }
}

void SettingButton::ChangeState(bool isOn) {
  // Both icons are needed, since one is switched off as the other is switched on.
  if (_listIcon.size() < 2) return;
  if (_listIcon[0]) _listIcon[0]->SetActive(!isOn);
  if (_listIcon[1]) _listIcon[1]->SetActive(isOn);
}

// The preference is stored before the audio is called, because Vibrate and PlayMusic are not
// passed the new value. The icon is drawn from the value read back.
void SettingButton::OnClickBtn() {
  AudioManager* audio = AudioManager::Instance();
  switch (state) {
    case Configs::SETTING_BUTTON::VIBRATE:
      UserData::SetIsVibrate(!UserData::IsVibrate());
      ChangeState(UserData::IsVibrate());
      if (audio) audio->Vibrate();
      break;
    case Configs::SETTING_BUTTON::SOUND:
      UserData::SetIsSound(!UserData::IsSound());
      ChangeState(UserData::IsSound());
      break;
    case Configs::SETTING_BUTTON::MUSIC:
      UserData::SetIsMusic(!UserData::IsMusic());
      ChangeState(UserData::IsMusic());
      if (audio) audio->PlayMusic();
      break;
  }
  // After the change, so the click is heard only when sound is now on.
  if (audio) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
}
