/*
 * Wires the close button of the settings popup and has each listed switch redraw itself from its
 * stored preference.
 */
#include "game/ui/Setting.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "game/ui/SettingButton.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Setting)

void Setting::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Bind("_listBtn", _listBtn);
  reader.Bind("_closeButton", _closeButton);
}

void Setting::Awake() {
  Popup::Awake();
  if (_closeButton) _closeButton->onClick.Add([this] { OnClickClose(); });
}

// Awake does not read the preferences, so the icons match them only after this call.
void Setting::SetUpSetting() {
  for (auto& button : _listBtn) {
    if (button) button->CheckState();
  }
}

void Setting::OnClickClose() {
  PlayButtonSound();
  OnClickHide(nullptr);
}
