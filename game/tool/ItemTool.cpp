/*
 * Extends the shared list tile with a position label and supplies the selected doll's catalogue as
 * its data. The index given to SetInfo drives both the tick and the label.
 */
#include "game/tool/ItemTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(ItemTool)

void ItemTool::Configure(engine::TemplateReader& reader) {
  ListToolTile::Configure(reader);
  reader.Bind("_tick", _tick);
  reader.Bind("_indexText", _indexText);
}

void ItemTool::SetInfo(const ToolData& data, Configs::TOOL_PROGRESS progress, int index) {
  // Zero is a valid position, so the first listed item is ticked and labelled "0"; -1 unticks the
  // tile and hides the label.
  ListToolTile::SetInfo(data, progress, index >= 0);
  _itemType = data._itemType;
  if (_indexText) {
    _indexText->text = index >= 0 ? std::to_string(index) : std::string();
    _indexText->node().SetActive(index >= 0);
  }
}

int ItemTool::ShownIndex() const {
  // The empty test must come before std::stoi, which throws on empty text.
  if (!_indexText || !_indexText->node().ActiveSelf() || _indexText->text.empty()) return -1;
  return std::stoi(_indexText->text);
}

ItemDataController* ItemTool::Catalogue() const {
  ToolManager* screen = ToolManager::Instance();
  return screen ? screen->_currentData.Get() : nullptr;
}
