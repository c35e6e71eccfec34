#pragma once
#include <string>

#include "game/core/Configs.h"

// One catalogue item. The type decides the skin-link folder; lookups go by name only.
struct ItemData {
  Configs::ITEM_TYPE ItemType = Configs::ITEM_TYPE::SKIN;
  std::string ItemName;

  bool operator==(const ItemData&) const = default;
};
