/*
 * Fills a list tile from one item and turns clicks into catalogue edits. SetInfo stores the item,
 * its category and its listed state, which OnClickTile later flips and passes on. Subclasses
 * supply the marker node and the catalogue, and either may be null, so both are tested at each
 * use.
 */
#include "game/tool/ListToolTile.h"

#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tool/ItemDataController.h"
#include "game/tool/ToolManager.h"

void ListToolTile::Configure(engine::TemplateReader& reader) {
  reader.Bind("_itemImg", _itemImg);
  reader.Bind("_nameText", _nameText);
}

void ListToolTile::Awake() {
  auto* button = node().GetComponent<engine::Button>();
  if (!button) button = node().AddComponent<engine::Button>();
  button->onClick.Add([this] { OnClickTile(); });
}

void ListToolTile::SetInfo(const ToolData& data, Configs::TOOL_PROGRESS progress, bool isListed) {
  _data = data;
  _toolProgressType = progress;
  _isSetBaseItem = isListed;
  if (_itemImg) {
    _itemImg->sprite = data._img.sprite;
    _itemImg->SetNativeSize();
  }
  if (_nameText) _nameText->text = data._img.name;
  if (engine::Node* marker = Marker()) marker->SetActive(isListed);
}

bool ListToolTile::MarkerShown() const {
  engine::Node* marker = Marker();
  return marker && marker->ActiveSelf();
}

void ListToolTile::OnClickTile() {
  ToolManager* screen = ToolManager::Instance();
  // In try-skin mode the flag and marker stay as they were, yet SetItemData still runs. Without a
  // screen the click counts as an ordinary edit.
  if (!screen || !screen->_isSetTrySkin) {
    _isSetBaseItem = !_isSetBaseItem;
    if (engine::Node* marker = Marker()) marker->SetActive(_isSetBaseItem);
  }
  if (ItemDataController* catalogue = Catalogue()) {
    catalogue->SetItemData(SpriteName(), _isSetBaseItem, _toolProgressType, _data, ClickItemType());
  }
}
