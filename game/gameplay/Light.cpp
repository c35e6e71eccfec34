/*
 * Shows a lamp as on or off by swapping its sprite; the template names the sprites, and the lamp's
 * own Image is used when no icon is bound.
 */
#include "game/gameplay/Light.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Light)

void Light::Configure(TemplateReader& reader) {
  reader.Bind("_icon", _icon);
  std::vector<std::string> sprites;
  reader.Read("_listIconSprite", sprites);
  for (const auto& s : sprites) _listIconSprite.push_back(Resources::LoadSprite(s));
}

void Light::Awake() {
  if (!_icon) _icon = Ref<Image>(GetComponent<Image>());
}

void Light::ShowLight(bool isShow) {
  // The state is kept even when the sprite for it is absent, so IsOn still answers correctly.
  on_ = isShow;
  const size_t index = isShow ? 1 : 0;
  if (!_icon || index >= _listIconSprite.size() || !_listIconSprite[index]) return;
  _icon->sprite = _listIconSprite[index];
  _icon->SetNativeSize();
}
