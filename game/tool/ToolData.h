#pragma once
#include <memory>
#include <string>

#include "game/core/Configs.h"
#include "game/data/ItemData.h"

namespace engine {
class Sprite;
}

// A preview picture with its name, which is the item's name (hair05).
struct ToolPicture {
  std::string name;
  std::shared_ptr<engine::Sprite> sprite;
};

// One item the authoring tool offers in a category.
struct ToolData {
  ToolPicture _img;
  Configs::ITEM_TYPE _itemType = Configs::ITEM_TYPE::SKIN;
  Configs::PROGRESS_TYPE _progressType = Configs::PROGRESS_TYPE::BACK_GROUND;
  ItemData _itemData;  // ItemName = the picture's name, ItemType = _itemType
};
