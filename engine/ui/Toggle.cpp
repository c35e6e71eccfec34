/*
 * Keeps an on/off value and mirrors it in a graphic's enabled state. SetIsOn updates the graphic
 * before it tells listeners, while the value read by Configure is first shown in Awake.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Toggle)

void Toggle::Configure(TemplateReader& reader) {
  Button::Configure(reader);
  reader.Read("isOn", isOn_);
  reader.Bind("graphic", graphic);
}

void Toggle::Awake() {
  Button::Awake();
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::Show() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
