#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Configs.h"

// The textual forms of an item: item name (hair05), skin link (hair/hair05) and the 28-character
// skin code of a whole outfit, 14 two-character slots in ITEM_TYPE order ("ne" is the slot's
// none item, two spaces an empty slot).
class SkinCode {
 public:
  static constexpr int kSlotCount = 14;
  static constexpr int kLength = 2 * kSlotCount;
  static constexpr const char* kNone = "ne";
  static constexpr const char* kEmpty = "  ";

  // One entry per two characters in slot order; short codes give an empty list, an odd last
  // character is ignored, entries past the last slot are empty. Never fails.
  static std::vector<std::string> Decode(std::string_view code);
  // The last two characters of each entry, two spaces for an empty one. An entry of one character
  // also takes two spaces, so the slots after it stay where they belong.
  static std::string Encode(const std::vector<std::string>& links);

  // "hair/" + name; for a type past the last slot, the name alone.
  static std::string SkinLink(Configs::ITEM_TYPE type, std::string_view itemName);
  // "hair", and "ha" for head accessories; "" outside the slots.
  static std::string Stem(Configs::ITEM_TYPE type);
  // "ItemData/hair", where the item's preview pictures live; types past the last slot use the
  // earring folder.
  static std::string PreviewFolder(Configs::ITEM_TYPE type);

  // The item name the outfit `code` holds for a dressing step; a dress slot of "00", "ne" or
  // "  " means the top is what is worn. Codes shorter than 28 characters read as padded with
  // spaces. Steps past the last dressing step are the earring step.
  static std::string CurrentItemName(std::string_view code, Configs::PROGRESS_TYPE step);
  // The step of an item name, by its stem (all but the last two characters); unknown stems and
  // names shorter than two characters give EARRING.
  static Configs::PROGRESS_TYPE ItemNameToStep(std::string_view itemName);
  // The two characters of `code` at `slot`, spaces where the code is too short.
  static std::string SlotValue(std::string_view code, int slot);
  // The slot holding a step's item; DRESS_TOP gives the dress slot.
  static Configs::ITEM_TYPE SlotOfStep(Configs::PROGRESS_TYPE step);
  // True for a dress slot that wears no dress ("00", "ne", "  ").
  static bool IsNoDress(std::string_view dressSlot);

  // The last dressing step at which `current` differs from `defaults`, or -1. A worn dress makes
  // DRESS_TOP the answer once the later steps are equal.
  static int LastChangedStep(std::string_view current, std::string_view defaults);
};
