/*
 * Converts between the forms an item takes: its name, its link and its two characters in an
 * outfit's skin code. Nearly everything is a lookup in two tables, kSlots by ITEM_TYPE and
 * kStepSlots by dressing step, so both must follow the order of their enumerations. Reads of a
 * code go through SlotValue, which pads short codes, except in Decode, which walks the pairs
 * itself. Dress and top share one dressing step, and IsNoDress decides which of them counts.
 */
#include "game/data/SkinCode.h"

#include "engine/core/Log.h"

namespace {

// The prefix is the folder and the stem joined. They differ for head accessories: folder
// "headaccessory/", stem "ha", prefix "headaccessory/ha".
struct Slot {
  const char* prefix;  // decoding prefix: folder and stem
  const char* stem;
  const char* folder;  // link folder
};

// In ITEM_TYPE order.
const Slot kSlots[SkinCode::kSlotCount] = {
    {"skin/skin", "skin", "skin/"},
    {"hair/hair", "hair", "hair/"},
    {"eyes/eyes", "eyes", "eyes/"},
    {"dress/dress", "dress", "dress/"},
    {"top/top", "top", "top/"},
    {"coat/coat", "coat", "coat/"},
    {"bottom/bottom", "bottom", "bottom/"},
    {"socks/socks", "socks", "socks/"},
    {"shoes/shoes", "shoes", "shoes/"},
    {"headaccessory/ha", "ha", "headaccessory/"},
    {"accessory/accessory", "accessory", "accessory/"},
    {"hand/hand", "hand", "hand/"},
    {"mouth/mouth", "mouth", "mouth/"},
    {"earring/earring", "earring", "earring/"},
};

// The slot each dressing step writes, in PROGRESS_TYPE order (DRESS_TOP: the dress slot).
const Configs::ITEM_TYPE kStepSlots[12] = {
    Configs::ITEM_TYPE::EYES,           Configs::ITEM_TYPE::MOUTH,     Configs::ITEM_TYPE::HAIR,
    Configs::ITEM_TYPE::DRESS,          Configs::ITEM_TYPE::BOTTOM,    Configs::ITEM_TYPE::COAT,
    Configs::ITEM_TYPE::SOCKS,          Configs::ITEM_TYPE::SHOES,     Configs::ITEM_TYPE::HAND,
    Configs::ITEM_TYPE::HEAD_ACCESSORY, Configs::ITEM_TYPE::ACCESSORY, Configs::ITEM_TYPE::EARRING};

int SlotIndex(Configs::ITEM_TYPE type) { return static_cast<int>(type); }
// Tested before each use of kSlots with a type, since an ITEM_TYPE read from a file can hold any
// int.
bool IsSlot(int i) { return i >= 0 && i < SkinCode::kSlotCount; }

}  // namespace

// "03ne  " gives "skin/skin03", "hair/hairnone" and an empty entry.
std::vector<std::string> SkinCode::Decode(std::string_view code) {
  std::vector<std::string> links;
  if (code.size() < 2) return links;
  const size_t count = code.size() / 2;
  links.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view pair = code.substr(2 * i, 2);
    if (pair == kEmpty || i >= static_cast<size_t>(kSlotCount)) {
      links.emplace_back();
    } else {
      links.push_back(std::string(kSlots[i].prefix) + (pair == kNone ? std::string("none") : std::string(pair)));
    }
  }
  return links;
}

// Undoes Decode for codes of up to 14 whole pairs: "hair/hair05" gives back "05", and
// "hair/hairnone" gives "ne" because "none" ends in it.
std::string SkinCode::Encode(const std::vector<std::string>& links) {
  std::string code;
  code.reserve(links.size() * 2);
  for (const auto& link : links) {
    code += link.size() < 2 ? std::string(kEmpty) : link.substr(link.size() - 2);
  }
  return code;
}

std::string SkinCode::SkinLink(Configs::ITEM_TYPE type, std::string_view itemName) {
  const int i = SlotIndex(type);
  // Negative values are no slot either; the name alone is the harmless answer.
  if (!IsSlot(i)) return std::string(itemName);
  return std::string(kSlots[i].folder) + std::string(itemName);
}

std::string SkinCode::Stem(Configs::ITEM_TYPE type) {
  const int i = SlotIndex(type);
  return IsSlot(i) ? kSlots[i].stem : "";
}

std::string SkinCode::PreviewFolder(Configs::ITEM_TYPE type) {
  int i = SlotIndex(type);
  if (!IsSlot(i)) i = kSlotCount - 1;
  std::string folder = kSlots[i].folder;
  // Drops the trailing slash that every folder in the table carries.
  folder.pop_back();
  return "ItemData/" + folder;
}

std::string SkinCode::SlotValue(std::string_view code, int slot) {
  std::string value(kEmpty);
  for (int k = 0; k < 2; ++k) {
    const size_t at = static_cast<size_t>(2 * slot + k);
    // Each character is checked alone, so a code cut in mid-slot keeps its half: with 5
    // characters, slot 2 is the fifth one and a space. The test for a negative slot must come
    // first, as `at` is unsigned.
    if (slot >= 0 && at < code.size()) value[k] = code[at];
  }
  return value;
}

Configs::ITEM_TYPE SkinCode::SlotOfStep(Configs::PROGRESS_TYPE step) {
  const int s = static_cast<int>(step);
  // Steps below zero also land on the last entry, the earring.
  return kStepSlots[s >= 0 && s < 12 ? s : 11];
}

bool SkinCode::IsNoDress(std::string_view dressSlot) {
  return dressSlot == "00" || dressSlot == kNone || dressSlot == kEmpty;
}

// With dress "ne" and top "04" the result is "top04"; with dress "02" it is "dress02", whatever
// the top holds. The slot's characters are added as they are, so an empty hair slot gives "hair"
// and two spaces, and a none item "hairne", not Decode's "hairnone".
std::string SkinCode::CurrentItemName(std::string_view code, Configs::PROGRESS_TYPE step) {
  const Configs::ITEM_TYPE slot = SlotOfStep(step);
  if (slot == Configs::ITEM_TYPE::DRESS) {
    const std::string dress = SlotValue(code, SlotIndex(Configs::ITEM_TYPE::DRESS));
    if (IsNoDress(dress)) return "top" + SlotValue(code, SlotIndex(Configs::ITEM_TYPE::TOP));
    return "dress" + dress;
  }
  return Stem(slot) + SlotValue(code, SlotIndex(slot));
}

Configs::PROGRESS_TYPE SkinCode::ItemNameToStep(std::string_view itemName) {
  using P = Configs::PROGRESS_TYPE;
  const std::string stem(itemName.substr(0, itemName.size() >= 2 ? itemName.size() - 2 : 0));
  engine::Log::Info("Convert item: ", stem);
  struct Entry {
    const char* stem;
    P step;
  };
  // Stems are compared whole, so "ha", "hair" and "hand" do not clash and the order is free. "ha"
  // comes from item names, "headaccessory" from the folder's spelling; both mean the same step.
  // Earring has no entry because it is the fallback.
  static const Entry kStems[] = {
      {"eyes", P::EYES},          {"mouth", P::MOUTH},       {"hair", P::HAIR},
      {"dress", P::DRESS_TOP},    {"top", P::DRESS_TOP},     {"bottom", P::BOTTOM},
      {"coat", P::COAT},          {"socks", P::SOCKS},       {"shoes", P::SHOES},
      {"hand", P::HAND},          {"ha", P::HEAD_ACCESSORY}, {"headaccessory", P::HEAD_ACCESSORY},
      {"accessory", P::ACCESSORY}};
  for (const auto& e : kStems) {
    if (stem == e.stem) return e.step;
  }
  return P::EARRING;
}

int SkinCode::LastChangedStep(std::string_view current, std::string_view defaults) {
  using P = Configs::PROGRESS_TYPE;
  // Padding makes a code that ends early equal to one with spaces in that slot.
  auto differs = [&](Configs::ITEM_TYPE slot) {
    return SlotValue(current, SlotIndex(slot)) != SlotValue(defaults, SlotIndex(slot));
  };
  // Runs from the last step backwards, so the first difference found is the answer: if hair and
  // shoes both changed, the result is SHOES.
  const P tail[] = {P::EARRING, P::ACCESSORY, P::HEAD_ACCESSORY, P::HAND, P::SHOES, P::SOCKS, P::COAT};
  for (P step : tail) {
    if (differs(SlotOfStep(step))) return static_cast<int>(step);
  }
  // With a dress on, bottom and top are not worn: the dress step is where the change is.
  if (!IsNoDress(SlotValue(current, SlotIndex(Configs::ITEM_TYPE::DRESS)))) return static_cast<int>(P::DRESS_TOP);
  // Bottom is asked before top because its step comes after DRESS_TOP.
  if (differs(Configs::ITEM_TYPE::BOTTOM)) return static_cast<int>(P::BOTTOM);
  if (differs(Configs::ITEM_TYPE::TOP)) return static_cast<int>(P::DRESS_TOP);
  for (P step : {P::HAIR, P::MOUTH, P::EYES}) {
    if (differs(SlotOfStep(step))) return static_cast<int>(step);
  }
  // Also the result when only the skin differs, since no dressing step writes that slot.
  return -1;
}
