#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"
#include "game/tool/ToolData.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
class ItemDataController;

// What the three list tiles of the authoring screen share: the item's picture and one marker (a
// tick, the reward icon or the lock) that shows whether the item is in the catalogue the tile
// edits. A click flips the marker and tells that catalogue, except in try-skin mode, where it only
// tries the item on the preview doll.
//
// Template properties: "_itemImg" (node path of the picture); each kind names its marker.
class ListToolTile : public engine::Component {
 public:
  engine::Ref<engine::Image> _itemImg;
  engine::Ref<engine::Text> _nameText;  // the item's name under the picture, when the template has one
  Configs::TOOL_PROGRESS _toolProgressType = Configs::TOOL_PROGRESS::SKIN;
  bool _isSetBaseItem = false;
  ToolData _data;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  // Shows the item and whether it is listed.
  void SetInfo(const ToolData& data, Configs::TOOL_PROGRESS progress, bool isListed);
  const std::string& SpriteName() const { return _data._img.name; }
  bool MarkerShown() const;

 protected:
  void OnClickTile();
  virtual engine::Node* Marker() const = 0;
  virtual ItemDataController* Catalogue() const = 0;
  virtual Configs::ITEM_TYPE ClickItemType() const { return _data._itemType; }
};
