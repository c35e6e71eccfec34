#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Configs.h"
#include "game/core/Singleton.h"
#include "game/data/DefaultDollData.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Node;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class CatalogueToolBtn;
class DefaultItemTool;
class DollController;
class ItemDataController;
class SettingToolPopup;

// The authoring screen: the preview doll, the doll drop-down, the category buttons, the item
// tiles of the shown category and mode, the data version, the settings popup, and the list of
// faults the data check finds.
//
// Template properties: every Ref and template field below by its name, and the buttons
// "_saveDollButton", "_newDollButton", "_setVersionButton", "_settingButton", "_checkButton".
class ToolManager : public Singleton<ToolManager> {
 public:
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using TOOL_PROGRESS = Configs::TOOL_PROGRESS;

  enum class TileKind { Normal, Reward, DailyReward, DefaultSkin };

  engine::Ref<DollController> _doll;
  engine::Ref<engine::Node> _itemsHolder;
  std::shared_ptr<engine::Template> _itemTool_Pref, _rewardTool_Pref, _dailyRewardTool_Pref, _defaultItemTool_Pref;
  engine::Ref<engine::Dropdown> _dollSelect;
  std::vector<engine::Ref<CatalogueToolBtn>> _listCatalogue;
  engine::Ref<engine::ScrollRect> _catalogueScrollView;
  engine::Ref<engine::InputField> _dataVersion;
  engine::Ref<engine::Text> _curVerData;
  engine::Ref<SettingToolPopup> _settingToolPopup;
  engine::Ref<ItemDataController> _currentData, _rewardData, _dailyRewardData;
  engine::Ref<engine::Text> _modeText;    // which mode the tiles edit
  engine::Ref<engine::Node> _checkPanel;  // shows the data check's findings
  engine::Ref<engine::Text> _checkText;
  int _currentDollIndex = 0;
  std::vector<std::string> _listDollName;
  TOOL_PROGRESS _currentProgress = TOOL_PROGRESS::SKIN;
  bool _isSetReward = false, _isSetDailyReward = false, _isSetDefaultSkin = false, _isSetTrySkin = false;
  int _currentVersion = 1;
  std::string _currentDefaultSkinTemp;
  std::vector<engine::Ref<DefaultItemTool>> _listCurrentDefaultItemTool;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;

  void OnDollSelectOptionChange();
  void OnClickSaveDollData();
  void OnClickCreateNewDoll();
  void OnClickSetVersion();
  void OnClickShowSetting();
  void OnClickCheck();

  void ShowItems(TOOL_PROGRESS p) { ShowTiles(p, TileKind::Normal); }
  void ShowRewardItems(TOOL_PROGRESS p) { ShowTiles(p, TileKind::Reward); }
  void ShowDailyRewardItems(TOOL_PROGRESS p) { ShowTiles(p, TileKind::DailyReward); }
  void ShowDefaultItem(TOOL_PROGRESS p);

  void TrySkin(const std::string& itemName, ITEM_TYPE type);
  void ChosenItem(const std::string& itemName, ITEM_TYPE type);
  void CheckCurrentItemSign(const std::string& name);

  void ReloadDollContent();
  void ReloadRewardContent();
  void ReloadDailyRewardContent();
  // The mode caption, after a switch changes.
  void ShowMode();

  // The selected designer doll, or none.
  const DefaultDollData* SelectedDoll() const;
  static std::string DollLabel(int index);

 private:
  void ShowTiles(TOOL_PROGRESS progress, TileKind kind);
  void DressPreview(const std::string& skinCode);
  void FillDropdown();
  void ShowVersion();
};
