#pragma once
#include "game/tool/ListToolTile.h"

namespace engine {
class Text;
}

// A normal-mode tile: ticked when the selected doll's catalogue holds the item, with the item's
// position in that list on the tick.
//
// Template properties: "_itemImg", "_tick", "_indexText".
class ItemTool : public ListToolTile {
 public:
  engine::Ref<engine::Node> _tick;
  engine::Ref<engine::Text> _indexText;
  Configs::ITEM_TYPE _itemType = Configs::ITEM_TYPE::SKIN;

  void Configure(engine::TemplateReader& reader) override;
  // `index`: the item's position in the catalogue list, or -1 when it is not listed.
  void SetInfo(const ToolData& data, Configs::TOOL_PROGRESS progress, int index);
  void OnClickItemTool() { OnClickTile(); }
  int ShownIndex() const;

 protected:
  engine::Node* Marker() const override { return _tick.Get(); }
  ItemDataController* Catalogue() const override;
  Configs::ITEM_TYPE ClickItemType() const override { return _itemType; }
};
