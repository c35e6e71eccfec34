/*
 * Holds the category lists of one catalogue while it is edited and hands them to
 * ToolDataController on save. UpdateData loads a catalogue into the lists, SetItemData changes
 * them from tile clicks, and SaveCurrentData packs them with ToCatalogue and picks the save call
 * by _itemType.
 */
#include "game/tool/ItemDataController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "game/tool/ToolDataController.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(ItemDataController)

void ItemDataController::Configure(engine::TemplateReader& reader) {
  std::string type;
  reader.Read("_itemType", type);
  // An empty type keeps the present _itemType silently; unknown text keeps it too, but with a
  // warning.
  if (type == "NORMAL")
    _itemType = TOOL_ITEM_TYPE::NORMAL;
  else if (type == "REWARD")
    _itemType = TOOL_ITEM_TYPE::REWARD;
  else if (type == "DAILY_REWARD")
    _itemType = TOOL_ITEM_TYPE::DAILY_REWARD;
  else if (!type.empty())
    reader.Warn("_itemType", "is not NORMAL, REWARD or DAILY_REWARD");
}

std::vector<ItemData>& ItemDataController::ListAt(int index) {
  // The order is a contract: UpdateData and ToCatalogue copy index to index with CatalogueData,
  // and ListOf takes its index from ToolDataController. Moving an entry would send items to
  // another category's list.
  std::vector<ItemData>* lists[CatalogueData::kListCount] = {
      &_listEyesData,   &_listMouthData,         &_listHairData,      &_listDressTopData,
      &_listBottomData, &_listCoatData,          &_listSocksData,     &_listShoesData,
      &_listHandData,   &_listHeadAccessoryData, &_listAccessoryData, &_listEarringData};
  return *lists[std::clamp(index, 0, CatalogueData::kListCount - 1)];
}

std::vector<ItemData>* ItemDataController::ListOf(TOOL_PROGRESS progress) {
  const int index = ToolDataController::ListIndexOf(progress);
  // The negative check must come before ListAt, whose clamp would turn -1 into 0 and hand out the
  // eyes list.
  return index < 0 ? nullptr : &ListAt(index);
}

std::vector<std::string> ItemDataController::GetCurrentData(TOOL_PROGRESS progress) const {
  std::vector<std::string> names;
  if (const auto* list = ListOf(progress)) {
    for (const ItemData& i : *list) names.push_back(i.ItemName);
  }
  return names;
}

void ItemDataController::SetCurrentData(TOOL_PROGRESS progress, const ItemData& data, bool isAdd) {
  auto* list = ListOf(progress);
  if (!list) return;
  if (isAdd) {
    list->push_back(data);
    return;
  }
  // Removal goes by name and takes the first match. Adding doesn't look for duplicates, which
  // SetItemData rules out before it calls here.
  auto it = std::find_if(list->begin(), list->end(), [&](const ItemData& i) { return i.ItemName == data.ItemName; });
  if (it != list->end()) list->erase(it);
}

void ItemDataController::SetItemData(const std::string& name, bool isSetBaseItem, TOOL_PROGRESS toolProgress,
                                     const ToolData& data, ITEM_TYPE itemType) {
  ToolManager* screen = ToolManager::Instance();
  // Trying an item on returns early, so the catalogue stays unchanged whatever the tick says.
  if (screen && screen->_isSetTrySkin) {
    screen->TrySkin(name, itemType);
    return;
  }
  const auto names = GetCurrentData(toolProgress);
  const bool listed = std::find(names.begin(), names.end(), name) != names.end();
  if (isSetBaseItem && !listed)
    SetCurrentData(toolProgress, data._itemData, true);
  else if (!isSetBaseItem && listed)
    SetCurrentData(toolProgress, data._itemData, false);
}

void ItemDataController::ResetCurrentData() {
  for (int i = 0; i < CatalogueData::kListCount; ++i) ListAt(i).clear();
}

void ItemDataController::UpdateData(const CatalogueData& data) {
  ResetCurrentData();
  for (int i = 0; i < CatalogueData::kListCount; ++i) ListAt(i) = data.ListAt(i);
}

CatalogueData ItemDataController::ToCatalogue() const {
  CatalogueData out;
  // ListAt has no const form; the cast is used here just to read and copy the list.
  for (int i = 0; i < CatalogueData::kListCount; ++i) out.ListAt(i) = const_cast<ItemDataController*>(this)->ListAt(i);
  return out;
}

void ItemDataController::SaveCurrentData() {
  ToolDataController* data = ToolDataController::Instance();
  if (!data) return;
  const CatalogueData catalogue = ToCatalogue();
  switch (_itemType) {
    case TOOL_ITEM_TYPE::DAILY_REWARD:
      data->SaveDailyRewardData(catalogue);
      break;
    case TOOL_ITEM_TYPE::REWARD:
      data->SaveRewardData(catalogue);
      break;
    case TOOL_ITEM_TYPE::NORMAL: {
      ToolManager* screen = ToolManager::Instance();
      const int index = screen ? screen->_currentDollIndex : 0;
      const auto& dolls = data->_defaultData.ListDefaultDollData;
      DefaultDollData doll;
      // The save takes a whole DefaultDollData, so the doll's present default skin is carried over
      // beside the edited catalogue. An index outside the list, such as -1, gets DEFAULT_SKIN
      // instead.
      doll.DefaultSkin = index >= 0 && index < static_cast<int>(dolls.size()) ? dolls[index].DefaultSkin : DEFAULT_SKIN;
      doll.DefaultCatalogueData = catalogue;
      data->SaveDollData(doll, index);
      break;
    }
    default:
      break;
  }
}
