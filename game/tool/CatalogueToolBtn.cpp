/*
 * Gives a category button its icon and turns its click into a request to ToolManager to show that
 * category. The button keeps no mode of its own: the screen's flags decide at click time which
 * kind of item list opens.
 */
#include "game/tool/CatalogueToolBtn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tool/ToolDataController.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(CatalogueToolBtn)

void CatalogueToolBtn::Configure(engine::TemplateReader& reader) {
  reader.Bind("_icon", _icon);
  reader.Bind("_mask", _mask);
  int progress = static_cast<int>(_progress);
  reader.Read("_progress", progress);
  _progress = static_cast<Configs::TOOL_PROGRESS>(progress);
}

void CatalogueToolBtn::Awake() {
  auto* button = node().GetComponent<engine::Button>();
  if (!button) button = node().AddComponent<engine::Button>();
  button->onClick.Add([this] { OnClickCatalogueToolBtn(); });
}

void CatalogueToolBtn::Start() {
  ToolDataController* data = ToolDataController::Instance();
  const int i = static_cast<int>(_progress);
  // The category number comes from the template unchecked, so it is tested against the sprite list
  // here; outside it the icon is left as it was.
  if (!data || !_icon || i < 0 || i >= static_cast<int>(data->_listCatalogueSprite.size())) return;
  _icon->sprite = data->_listCatalogueSprite[i];
  _icon->SetNativeSize();
}

void CatalogueToolBtn::SetSelected(bool selected) {
  if (_mask) _mask->SetActive(selected);
}

void CatalogueToolBtn::OnClickCatalogueToolBtn() {
  ToolManager* screen = ToolManager::Instance();
  if (!screen) return;
  // The flags are tested in this order, so default-skin mode wins if more than one is set; with
  // none set the normal list opens.
  if (screen->_isSetDefaultSkin)
    screen->ShowDefaultItem(_progress);
  else if (screen->_isSetReward)
    screen->ShowRewardItems(_progress);
  else if (screen->_isSetDailyReward)
    screen->ShowDailyRewardItems(_progress);
  else
    screen->ShowItems(_progress);
}
