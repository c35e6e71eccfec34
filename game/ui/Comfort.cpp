/*
 * Ties four switches to the stored comfort settings. Awake gives each toggle a listener that
 * stores the new value, applies the settings and plays the button sound. SetUpComfort goes the
 * other way, copying the stored values to the toggles.
 */
#include "game/ui/Comfort.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/ComfortSettings.h"
#include "game/core/UserData.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Comfort)

void Comfort::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Bind("_toggleReduceMotion", _toggleReduceMotion);
  reader.Bind("_toggleLargerText", _toggleLargerText);
  reader.Bind("_toggleHighContrast", _toggleHighContrast);
  reader.Bind("_toggleCaptions", _toggleCaptions);
  reader.Bind("_closeButton", _closeButton);
}

void Comfort::Awake() {
  Popup::Awake();
  auto bind = [](Ref<Toggle>& toggle, void (*store)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.Add([store](bool on) {
      // Apply takes no value, so the new setting has to be stored before it is called.
      store(on);
      ComfortSettings::Apply();
      PlayButtonSound();
    });
  };
  bind(_toggleReduceMotion, &UserData::SetIsReduceMotion);
  bind(_toggleLargerText, &UserData::SetIsLargerText);
  bind(_toggleHighContrast, &UserData::SetIsHighContrast);
  bind(_toggleCaptions, &UserData::SetIsCaptions);
  if (_closeButton) _closeButton->onClick.Add([this] { OnClickClose(); });
}

void Comfort::SetUpComfort() {
  // Setting the toggles with a notification would run the listeners from Awake, storing each value
  // again and playing the sound for a switch nobody touched.
  if (_toggleReduceMotion) _toggleReduceMotion->SetIsOnWithoutNotify(UserData::IsReduceMotion());
  if (_toggleLargerText) _toggleLargerText->SetIsOnWithoutNotify(UserData::IsLargerText());
  if (_toggleHighContrast) _toggleHighContrast->SetIsOnWithoutNotify(UserData::IsHighContrast());
  if (_toggleCaptions) _toggleCaptions->SetIsOnWithoutNotify(UserData::IsCaptions());
}

void Comfort::OnClickClose() {
  PlayButtonSound();
  OnClickHide(nullptr);
}
