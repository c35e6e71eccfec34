#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/Configs.h"
#include "game/data/DefaultData.h"

// The faults a designer can make in the default data that the game would only show as a blank
// tile or a naked doll: one line per fault, naming the doll (or list) and the item.
class ToolDataCheck {
 public:
  // What the data is checked against.
  struct Sources {
    std::function<bool(Configs::ITEM_TYPE, const std::string& name)> hasPreview;
    std::function<bool(const std::string& skinLink)> hasSkin;  // on the doll skeleton
    std::vector<std::string> botOutfits;                       // skin codes of the battle's bots
  };

  static std::vector<std::string> Run(const DefaultData& data, const Sources& sources);
  // The shipped previews, the doll skeleton and the bot outfits, from the resources root.
  static Sources FromResources();
  // Names that stand for an empty slot ("00", "none"), which need no picture of their own.
  static bool IsEmptySlotName(const std::string& itemName);
};
