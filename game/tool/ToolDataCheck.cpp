/*
 * Checks default data against the available pictures and skins and returns one line of text per
 * finding. FromResources gathers the reference side: preview names per slot, the doll skeleton and
 * the bots' skin codes. Run then walks the dolls, the two reward lists and the bot outfits,
 * handing codes and catalogues to a Checker that appends to one shared list. The dolls must come
 * first, since the reward pass asks whether an item occurs in at least one doll's catalogue.
 */
#include "game/tool/ToolDataCheck.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/data/SkinCode.h"
#include "game/tool/ToolManager.h"

namespace {

using ITEM_TYPE = Configs::ITEM_TYPE;

// Indexed by the same number as CatalogueData::ListAt, so a change to that order has to be
// repeated here or findings will name the wrong list.
const char* const kListNames[CatalogueData::kListCount] = {
    "EyesData",  "MouthData", "HairData", "DressTopData",      "BottomData",    "CoatData",
    "SocksData", "ShoesData", "HandData", "HeadAccessoryData", "AccessoryData", "EarringData"};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Holds references only: the sources and the output list must outlive the checker, as they do
// inside Run.
class Checker {
 public:
  Checker(const ToolDataCheck::Sources& s, std::vector<std::string>& out) : s_(s), out_(out) {}

  // A picture for the tile and a skin for the figure.
  void Item(const std::string& where, ITEM_TYPE type, const std::string& name) {
    if (ToolDataCheck::IsEmptySlotName(name)) return;
    // A source function left unset turns its check off instead of reporting each item.
    if (s_.hasPreview && !s_.hasPreview(type, name)) {
      out_.push_back(where + ": " + name + " has no preview picture in " + SkinCode::PreviewFolder(type));
    }
    const std::string link = SkinCode::SkinLink(type, name);
    if (s_.hasSkin && !s_.hasSkin(link))
      out_.push_back(where + ": " + name + " has no skin " + link + " on the doll skeleton");
  }

  void Catalogue(const std::string& where, const CatalogueData& c) {
    for (int i = 0; i < CatalogueData::kListCount; ++i) {
      // Both sets start afresh for each list, so only repeats within one list count. A name listed
      // three times gives one duplicate line, because reported lets it through once, and its
      // picture and skin are checked only at the first occurrence.
      std::set<std::string> seen, reported;
      const std::string list = where + " " + kListNames[i];
      for (const ItemData& item : c.ListAt(i)) {
        if (!seen.insert(item.ItemName).second) {
          if (reported.insert(item.ItemName).second)
            out_.push_back(list + ": " + item.ItemName + " is listed more than once");
          continue;
        }
        Item(list, item.ItemType, item.ItemName);
      }
    }
  }

  void Code(const std::string& where, const std::string& code) {
    // A code of the wrong length is reported once and not split, since its slots could no longer
    // be told apart reliably.
    if (code.size() != static_cast<size_t>(SkinCode::kLength)) {
      out_.push_back(where + ": skin code \"" + code + "\" has " + std::to_string(code.size()) + " characters, not " +
                     std::to_string(SkinCode::kLength));
      return;
    }
    for (int slot = 0; slot < SkinCode::kSlotCount; ++slot) {
      const std::string v = SkinCode::SlotValue(code, slot);
      // These values mean that nothing is worn in the slot, so there is no item to look up.
      if (v == "00" || v == SkinCode::kNone || v == SkinCode::kEmpty) continue;
      const auto type = static_cast<ITEM_TYPE>(slot);
      // The slot number doubles as the item type, and the item's name is rebuilt from that type's
      // stem and the slot's value.
      Item(where + " slot " + std::to_string(slot), type, SkinCode::Stem(type) + v);
    }
  }

 private:
  const ToolDataCheck::Sources& s_;
  std::vector<std::string>& out_;
};

}  // namespace

bool ToolDataCheck::IsEmptySlotName(const std::string& itemName) {
  // Matches by ending, so hair00 counts as empty and hair05 does not.
  return EndsWith(itemName, "00") || EndsWith(itemName, "none");
}

std::vector<std::string> ToolDataCheck::Run(const DefaultData& data, const Sources& sources) {
  std::vector<std::string> out;
  Checker check(sources, out);
  std::set<std::string> inSomeCatalogue;
  const auto& dolls = data.ListDefaultDollData;
  for (int d = 0; d < static_cast<int>(dolls.size()); ++d) {
    const std::string doll = ToolManager::DollLabel(d);
    check.Code(doll + " DefaultSkin", dolls[d].DefaultSkin);
    check.Catalogue(doll, dolls[d].DefaultCatalogueData);
    for (int i = 0; i < CatalogueData::kListCount; ++i) {
      // Names from all dolls go into one set: a reward item needs to be in only one doll's
      // catalogue.
      for (const ItemData& item : dolls[d].DefaultCatalogueData.ListAt(i)) inSomeCatalogue.insert(item.ItemName);
    }
    // Pose rows pair with dolls by index. With three dolls and two rows, only Doll02 is reported.
    if (d >= static_cast<int>(data.ListDefaultPoseData.size()))
      out.push_back(doll + ": has no pose row in ListDefaultPoseData");
  }
  if (dolls.empty()) out.push_back("ListDefaultDollData: there is no doll");
  for (const auto& [name, catalogue] :
       {std::pair<const char*, const CatalogueData*>{"DefaultRewardData", &data.DefaultRewardData},
        {"DefaultDailyRewardData", &data.DefaultDailyRewardData}}) {
    check.Catalogue(name, *catalogue);
    for (int i = 0; i < CatalogueData::kListCount; ++i) {
      for (const ItemData& item : catalogue->ListAt(i)) {
        if (!inSomeCatalogue.count(item.ItemName)) {
          out.push_back(std::string(name) + " " + kListNames[i] + ": " + item.ItemName + " is in no doll's catalogue");
        }
      }
    }
  }
  for (int b = 0; b < static_cast<int>(sources.botOutfits.size()); ++b) {
    // The number is the position in botOutfits, counted from 0.
    check.Code("bot outfit " + std::to_string(b), sources.botOutfits[b]);
  }
  return out;
}

ToolDataCheck::Sources ToolDataCheck::FromResources() {
  Sources s;
  // Shared ownership keeps the names alive after this function returns, for as long as a copy of
  // the hasPreview function exists.
  auto names = std::make_shared<std::map<int, std::set<std::string>>>();
  for (int t = 0; t < SkinCode::kSlotCount; ++t) {
    for (const std::string& n : engine::Resources::ListNames(SkinCode::PreviewFolder(static_cast<ITEM_TYPE>(t)))) {
      (*names)[t].insert(n);
    }
  }
  s.hasPreview = [names](ITEM_TYPE type, const std::string& name) {
    // A type outside the slot range is looked up in the nearest valid slot.
    int t = std::clamp(static_cast<int>(type), 0, SkinCode::kSlotCount - 1);
    return names->count(t) && (*names)[t].count(name) > 0;
  };
  if (auto skeleton = engine::SkeletonData::Load("Figures/Doll/Doll")) {
    s.hasSkin = [skeleton](const std::string& link) { return skeleton->HasSkin(link); };
  } else {
    // If the skeleton cannot be loaded, every skin counts as missing, so the failure shows up in
    // the findings; an unset function would skip the check silently.
    s.hasSkin = [](const std::string&) { return false; };
  }
  if (auto text = engine::Resources::LoadText("DefaultData/DataControllerScene")) {
    // Parsing without exceptions yields a discarded value on malformed text. That is not an
    // object, so the bot list simply stays empty.
    auto json = nlohmann::json::parse(text->text, nullptr, false);
    if (json.is_object() && json.contains("_comboSetSkinData") && json["_comboSetSkinData"].is_array()) {
      for (const auto& code : json["_comboSetSkinData"]) {
        // Entries that are not strings are skipped, so outfit numbers in the findings count only
        // the strings kept.
        if (code.is_string()) s.botOutfits.push_back(code.get<std::string>());
      }
    }
  }
  return s;
}
