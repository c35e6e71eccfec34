#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Configs.h"
#include "game/data/CatalogueData.h"
#include "game/tool/ToolData.h"

// One catalogue being edited on the authoring screen: a doll's (NORMAL), the reward list or the
// daily-reward list, one list per category in the order the items were ticked. A tile click
// becomes an add or a remove; a save stores the catalogue in the default data and writes it.
//
// Template properties: "_itemType" ("NORMAL", "REWARD", "DAILY_REWARD").
class ItemDataController : public engine::Component {
 public:
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using TOOL_PROGRESS = Configs::TOOL_PROGRESS;
  using TOOL_ITEM_TYPE = Configs::TOOL_ITEM_TYPE;

  static constexpr const char* DEFAULT_SKIN = "0000000000000000000000000000";

  std::vector<ItemData> _listEyesData, _listMouthData, _listHairData, _listDressTopData, _listBottomData, _listCoatData,
      _listSocksData, _listShoesData, _listHandData, _listHeadAccessoryData, _listAccessoryData, _listEarringData;
  TOOL_ITEM_TYPE _itemType = TOOL_ITEM_TYPE::NORMAL;

  void Configure(engine::TemplateReader& reader) override;

  std::vector<std::string> GetCurrentData(TOOL_PROGRESS progress) const;
  void SetCurrentData(TOOL_PROGRESS progress, const ItemData& data, bool isAdd);
  // The tiles' click: tries the item on the preview doll in try-skin mode, else adds it (ticked)
  // or removes it (unticked) unless the list already says so.
  void SetItemData(const std::string& name, bool isSetBaseItem, TOOL_PROGRESS toolProgress, const ToolData& data,
                   ITEM_TYPE itemType);
  void ResetCurrentData();
  void UpdateData(const CatalogueData& data);
  void SaveCurrentData();
  CatalogueData ToCatalogue() const;

 private:
  // None for SKIN, which has no list.
  std::vector<ItemData>* ListOf(TOOL_PROGRESS progress);
  const std::vector<ItemData>* ListOf(TOOL_PROGRESS progress) const {
    return const_cast<ItemDataController*>(this)->ListOf(progress);
  }
  std::vector<ItemData>& ListAt(int index);
};
