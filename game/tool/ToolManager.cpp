/*
 * Runs the authoring screen: it keeps the selected doll, category and mode flags, and builds the
 * item tiles to match. A change of doll, mode or category leads to a reload that first hands the
 * stored list to its ItemDataController and then rebuilds the tiles, which ask that controller
 * what is listed. Stored data is reached through ToolDataController, which must have loaded it
 * before Start runs. Default-skin edits go another way: the preview doll is dressed, and its
 * outfit is read back as the working skin code.
 */
#include "game/tool/ToolManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/figures/DollController.h"
#include "game/tool/CatalogueToolBtn.h"
#include "game/tool/DailyRewardTool.h"
#include "game/tool/DefaultItemTool.h"
#include "game/tool/ItemDataController.h"
#include "game/tool/ItemTool.h"
#include "game/tool/RewardTool.h"
#include "game/tool/SettingToolPopup.h"
#include "game/tool/ToolDataCheck.h"
#include "game/tool/ToolDataController.h"

POMELLE_REGISTER_COMPONENT(ToolManager)

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  // The length test comes first so that the subtraction cannot wrap around for a name shorter than
  // the ending.
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

void ToolManager::Configure(engine::TemplateReader& reader) {
  reader.Bind("_doll", _doll);
  reader.Bind("_itemsHolder", _itemsHolder);
  reader.Read("_itemTool_Pref", _itemTool_Pref);
  reader.Read("_rewardTool_Pref", _rewardTool_Pref);
  reader.Read("_dailyRewardTool_Pref", _dailyRewardTool_Pref);
  reader.Read("_defaultItemTool_Pref", _defaultItemTool_Pref);
  reader.Bind("_dollSelect", _dollSelect);
  reader.Bind("_listCatalogue", _listCatalogue);
  reader.Bind("_catalogueScrollView", _catalogueScrollView);
  reader.Bind("_dataVersion", _dataVersion);
  reader.Bind("_curVerData", _curVerData);
  reader.Bind("_settingToolPopup", _settingToolPopup);
  reader.Bind("_currentData", _currentData);
  reader.Bind("_rewardData", _rewardData);
  reader.Bind("_dailyRewardData", _dailyRewardData);
  reader.Bind("_modeText", _modeText);
  reader.Bind("_checkPanel", _checkPanel);
  reader.Bind("_checkText", _checkText);
  // These buttons are needed only to attach a handler, so they are not kept as members. A button
  // the template leaves out is skipped, and its action is then unavailable on the screen.
  auto bindButton = [&](const char* key, void (ToolManager::*handler)()) {
    engine::Ref<engine::Button> button;
    reader.Bind(key, button);
    if (button) button->onClick.Add([this, handler] { (this->*handler)(); });
  };
  bindButton("_saveDollButton", &ToolManager::OnClickSaveDollData);
  bindButton("_newDollButton", &ToolManager::OnClickCreateNewDoll);
  bindButton("_setVersionButton", &ToolManager::OnClickSetVersion);
  bindButton("_settingButton", &ToolManager::OnClickShowSetting);
  bindButton("_checkButton", &ToolManager::OnClickCheck);
}

void ToolManager::Awake() {
  // The value passed to the listener is ignored; the handler reads the drop-down itself, which
  // lets Start call the same handler directly.
  if (_dollSelect) _dollSelect->onValueChanged.Add([this](int) { OnDollSelectOptionChange(); });
}

std::string ToolManager::DollLabel(int index) {
  // Pads to two digits: 3 gives Doll03 and 12 gives Doll12.
  return std::string("Doll") + (index <= 9 ? "0" : "") + std::to_string(index);
}

const DefaultDollData* ToolManager::SelectedDoll() const {
  ToolDataController* data = ToolDataController::Instance();
  if (!data) return nullptr;
  const auto& dolls = data->_defaultData.ListDefaultDollData;
  // Points into the doll list, so fetch it again after anything that may add a doll, since growth
  // can move the elements. Null when the list is empty or the index is out of range.
  return _currentDollIndex >= 0 && _currentDollIndex < static_cast<int>(dolls.size()) ? &dolls[_currentDollIndex]
                                                                                      : nullptr;
}

void ToolManager::Start() {
  ToolDataController* data = ToolDataController::Instance();
  if (!data) return;
  _currentVersion = data->_defaultData.DataVersion;
  ShowVersion();

  if (_dollSelect) _dollSelect->ClearOptions();
  const int dolls = static_cast<int>(data->_defaultData.ListDefaultDollData.size());
  // Opens on the last doll. With none stored, 0 is the index that the first doll will get.
  _currentDollIndex = dolls > 0 ? dolls - 1 : 0;
  _listDollName.clear();
  if (dolls == 0) {
    // Every doll-indexed edit needs a doll: make doll 0 before anything else.
    if (_currentData) _currentData->SaveCurrentData();
    _listDollName.push_back(DollLabel(0));
  } else {
    for (int i = 0; i < dolls; ++i) _listDollName.push_back(DollLabel(i));
  }
  FillDropdown();
  // The selected doll's catalogue is loaded even when the drop-down's value did not move:
  // otherwise a save before any change would write an empty catalogue over the doll.
  OnDollSelectOptionChange();

  _currentProgress = TOOL_PROGRESS::SKIN;
  if (_catalogueScrollView) _catalogueScrollView->SetNormalizedPosition({0, 1});
  if (const DefaultDollData* doll = SelectedDoll()) DressPreview(doll->DefaultSkin);
  if (_settingToolPopup) _settingToolPopup->Hide();
  ShowMode();
  if (_checkPanel) _checkPanel->SetActive(false);
  // Comes after the panel was hidden above, so the load problem stays visible. It tells the
  // designer at once that edits will not reach the file.
  if (!data->IsWritable() && _checkText && _checkPanel) {
    _checkText->text = data->LoadProblem();
    _checkPanel->SetActive(true);
  }
}

void ToolManager::FillDropdown() {
  if (!_dollSelect) return;
  _dollSelect->ClearOptions();
  _dollSelect->AddOptions(_listDollName);
  // Set silently because refilling the options is not a doll change; the caller refreshes the
  // screen itself.
  _dollSelect->SetValueWithoutNotify(_currentDollIndex);
}

void ToolManager::ShowVersion() {
  if (_curVerData) _curVerData->text = "CurVerData: " + std::to_string(_currentVersion);
  // Shows the number that the next press of the version button will store: at version 4 the field
  // reads 5.
  if (_dataVersion) _dataVersion->SetTextWithoutNotify(std::to_string(_currentVersion + 1));
}

void ToolManager::DressPreview(const std::string& skinCode) {
  if (_doll) _doll->SetDollData(ToolDataController::ConvertStringToListSkinData(skinCode));
}

void ToolManager::ShowMode() {
  if (!_modeText) return;
  // Several flags can be on together. The order here is the one OnDollSelectOptionChange uses to
  // choose the tiles, so the text names the mode whose content that method shows.
  std::string mode = _isSetDefaultSkin   ? "Default skin"
                     : _isSetReward      ? "Reward"
                     : _isSetDailyReward ? "Daily reward"
                                         : "Catalogue of " + DollLabel(_currentDollIndex);
  // Try skin combines with any of the modes above, so it is added to the text and does not replace
  // it.
  if (_isSetTrySkin) mode += " (try skin)";
  _modeText->text = mode;
}

// ---- tiles ---------------------------------------------------------------------------------

void ToolManager::ShowTiles(TOOL_PROGRESS progress, TileKind kind) {
  // Remembered so that a later change of doll or mode reopens the same category.
  _currentProgress = progress;
  for (int i = 0; i < static_cast<int>(_listCatalogue.size()); ++i) {
    // A button's position in the list is its category number, so the template must list the
    // buttons in category order.
    if (_listCatalogue[i]) _listCatalogue[i]->SetSelected(i == static_cast<int>(progress));
  }
  // Old tiles go before the early returns below, so a category without tiles leaves an empty
  // holder and not the previous category's items.
  if (_itemsHolder) Utils::ClearItems(_itemsHolder.Get());
  // Skins have no catalogue list to be ticked in; they can only be chosen as part of a default
  // outfit.
  if (progress == TOOL_PROGRESS::SKIN && kind != TileKind::DefaultSkin) return;
  ToolDataController* data = ToolDataController::Instance();
  if (!data || !_itemsHolder) return;

  // Gives the item's position in the catalogue, or -1 when it is absent or there is no catalogue.
  // For a list of hair02 and hair05, hair05 gives 1 and hair07 gives -1. Normal tiles receive the
  // position itself, reward tiles only whether it is at least 0.
  auto listed = [&](ItemDataController* c, const std::string& name) {
    if (!c) return -1;
    const auto names = c->GetCurrentData(progress);
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };
  for (const ToolData& item : data->GetProgressData(progress)) {
    const std::string& name = item._img.name;
    switch (kind) {
      case TileKind::Normal:
        if (_itemTool_Pref) {
          if (auto* tile = engine::InstantiateAs<ItemTool>(*_itemTool_Pref, _itemsHolder.Get())) {
            tile->SetInfo(item, progress, listed(_currentData.Get(), name));
          }
        }
        break;
      case TileKind::Reward:
        if (_rewardTool_Pref) {
          if (auto* tile = engine::InstantiateAs<RewardTool>(*_rewardTool_Pref, _itemsHolder.Get())) {
            tile->SetInfo(item, progress, listed(_rewardData.Get(), name) >= 0);
          }
        }
        break;
      case TileKind::DailyReward:
        if (_dailyRewardTool_Pref) {
          if (auto* tile = engine::InstantiateAs<DailyRewardTool>(*_dailyRewardTool_Pref, _itemsHolder.Get())) {
            tile->SetInfo(item, progress, listed(_dailyRewardData.Get(), name) >= 0);
          }
        }
        break;
      case TileKind::DefaultSkin:
        if (_defaultItemTool_Pref) {
          if (auto* tile = engine::InstantiateAs<DefaultItemTool>(*_defaultItemTool_Pref, _itemsHolder.Get())) {
            tile->SetInfo(item);
            // Kept so that CheckCurrentItemSign can move the tick later without rebuilding the
            // tiles.
            _listCurrentDefaultItemTool.emplace_back(tile);
          }
        }
        break;
    }
  }
}

void ToolManager::ShowDefaultItem(TOOL_PROGRESS progress) {
  // ShowTiles only appends to this list, so references to the previous tiles must be dropped
  // first. They would also spoil the count that CheckCurrentItemSign tests.
  _listCurrentDefaultItemTool.clear();
  ShowTiles(progress, TileKind::DefaultSkin);
  // The tick can be placed only once the tiles exist.
  if (ToolDataController* data = ToolDataController::Instance())
    CheckCurrentItemSign(data->GetCurrentSkinName(progress));
}

void ToolManager::CheckCurrentItemSign(const std::string& name) {
  // A category of one tile keeps its template's tick.
  if (_listCurrentDefaultItemTool.size() < 2) return;
  for (auto& tile : _listCurrentDefaultItemTool) {
    // Every tile is set, not just the match, so the old tick disappears. A name that matches no
    // tile clears them all.
    if (tile) tile->SetTick(tile->SpriteName() == name);
  }
}

void ToolManager::TrySkin(const std::string& itemName, ITEM_TYPE type) {
  if (!_doll) return;
  const std::string link = ToolDataController::GetSkinLink(type, itemName);
  // Nothing to do when the doll already wears this skin.
  if (_doll->CheckCurrentSkin(type, link)) return;
  // Choosing the empty item of a coat or dress resets that garment on the doll before the change
  // is applied. The second ending covers names such as none.
  if (EndsWith(itemName, "00") || EndsWith(itemName, "ne")) {
    if (type == ITEM_TYPE::COAT)
      _doll->ResetCoat();
    else if (type == ITEM_TYPE::DRESS)
      _doll->ResetDress();
  }
  _doll->ChangeSkin(link, type);
}

void ToolManager::ChosenItem(const std::string& itemName, ITEM_TYPE type) {
  TrySkin(itemName, type);
  // The code is read back from the doll after dressing, so it describes the whole outfit and not
  // just the clicked item. It stays in memory until the settings popup saves it.
  if (_doll) _currentDefaultSkinTemp = ToolDataController::ConvertListToStringSkinData(_doll->GetDollData());
  engine::Log::Info("Skin Data:==>", _currentDefaultSkinTemp, "<==");
  CheckCurrentItemSign(itemName);
}

// ---- content -------------------------------------------------------------------------------

void ToolManager::ReloadDollContent() {
  // The catalogue is updated before the tiles are built because they take their listed state from
  // it. With no doll selected the catalogue keeps its content, and the tiles are still rebuilt.
  if (const DefaultDollData* doll = SelectedDoll(); doll && _currentData)
    _currentData->UpdateData(doll->DefaultCatalogueData);
  ShowItems(_currentProgress);
}

void ToolManager::ReloadRewardContent() {
  ToolDataController* data = ToolDataController::Instance();
  // Takes the stored reward list, which all dolls share; the selected doll plays no part in it.
  if (data && _rewardData) _rewardData->UpdateData(data->_defaultData.DefaultRewardData);
  ShowRewardItems(_currentProgress);
}

void ToolManager::ReloadDailyRewardContent() {
  ToolDataController* data = ToolDataController::Instance();
  if (data && _dailyRewardData) _dailyRewardData->UpdateData(data->_defaultData.DefaultDailyRewardData);
  ShowDailyRewardItems(_currentProgress);
}

void ToolManager::OnDollSelectOptionChange() {
  // Without a drop-down the current index stands, so the method still works as a plain refresh.
  if (_dollSelect) _currentDollIndex = _dollSelect->value();
  const DefaultDollData* doll = SelectedDoll();
  if (doll) DressPreview(doll->DefaultSkin);
  if (_isSetDefaultSkin) {
    // Assigned before the tiles are shown, since ShowDefaultItem derives the ticked item from this
    // code. Changing doll thus replaces the working outfit with the new doll's stored one.
    _currentDefaultSkinTemp = doll ? doll->DefaultSkin : std::string();
    ShowDefaultItem(_currentProgress);
  } else if (_isSetReward) {
    ReloadRewardContent();
  } else if (_isSetDailyReward) {
    ReloadDailyRewardContent();
  } else {
    ReloadDollContent();
  }
  ShowMode();
}

void ToolManager::OnClickSaveDollData() {
  if (_currentData) _currentData->SaveCurrentData();
}

void ToolManager::OnClickCreateNewDoll() {
  ToolDataController* data = ToolDataController::Instance();
  if (!data || !_currentData) return;
  _currentData->ResetCurrentData();
  // One past the last doll, the position at which SaveDollData appends. With 3 dolls the new one
  // gets index 3 and the label Doll03. The index must be set before the save below.
  _currentDollIndex = static_cast<int>(data->_defaultData.ListDefaultDollData.size());
  _currentData->SaveCurrentData();
  _listDollName.push_back(DollLabel(_currentDollIndex));
  if (_dollSelect) {
    _dollSelect->ClearOptions();
    _dollSelect->AddOptions(_listDollName);
    // The options go in first, because the new index refers to the last of them.
    _dollSelect->SetValue(_currentDollIndex);
  }
  ShowItems(_currentProgress);
  // Looked up only now, after the save, when the new index can refer to a stored doll.
  if (const DefaultDollData* doll = SelectedDoll()) DressPreview(doll->DefaultSkin);
  ShowMode();
}

void ToolManager::OnClickSetVersion() {
  ToolDataController* data = ToolDataController::Instance();
  if (!data) return;
  // Raises the version by one per press; the number does not come from the input field.
  _currentVersion += 1;
  data->SetVersionData(_currentVersion);
  ShowVersion();
}

void ToolManager::OnClickShowSetting() {
  if (_settingToolPopup) _settingToolPopup->Show();
}

void ToolManager::OnClickCheck() {
  ToolDataController* data = ToolDataController::Instance();
  if (!data || !_checkText || !_checkPanel) return;
  if (_checkPanel->ActiveSelf()) {  // the button shows and hides the findings
    _checkPanel->SetActive(false);
    return;
  }
  // Checks the data in memory, including edits that could not be written to the file. The
  // reference side is gathered anew each time, so changed resources are taken into account.
  const auto problems = ToolDataCheck::Run(data->_defaultData, ToolDataCheck::FromResources());
  std::string shown = problems.empty() ? "No problems found." : "";
  // Shows at most 12 findings so that the text stays readable: 15 problems give 12 lines and then
  // "... and 3 more".
  for (size_t i = 0; i < problems.size() && i < 12; ++i) shown += (i ? "\n" : "") + problems[i];
  if (problems.size() > 12)
    shown += "\n... and " + std::to_string(problems.size() - 12) + " more (pomelle-tool --check)";
  _checkText->text = shown;
  _checkPanel->SetActive(true);
}
