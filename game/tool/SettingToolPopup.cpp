/*
 * Connects the popup's toggles and buttons to the mode flags and saves of the authoring screen.
 * The flags live in ToolManager; a toggle handler writes its flag, reloads the tiles that the new
 * mode needs and refreshes the mode text. SetToggles carries the flags back to the toggles, on
 * opening and after a handler has changed a second flag. Each handler does nothing when no
 * ToolManager can be found.
 */
#include "game/tool/SettingToolPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/tool/ItemDataController.h"
#include "game/tool/ToolDataController.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(SettingToolPopup)

void SettingToolPopup::Configure(engine::TemplateReader& reader) {
  reader.Bind("_setRewardToggle", _setRewardToggle);
  reader.Bind("_setDailyRewardToggle", _setDailyRewardToggle);
  reader.Bind("_setDefaultSkinToggle", _setDefaultSkinToggle);
  reader.Bind("_setTrySkinToggle", _setTrySkinToggle);
  reader.Bind("_toolManager", _toolManager);
  reader.Bind("_closeButton", _closeButton);
  reader.Bind("_saveDefaultSkinButton", _saveDefaultSkinButton);
  reader.Bind("_saveRewardButton", _saveRewardButton);
  reader.Bind("_saveDailyRewardButton", _saveDailyRewardButton);
}

void SettingToolPopup::Awake() {
  if (_closeButton) _closeButton->onClick.Add([this] { OnClickClose(); });
  if (_saveDefaultSkinButton) _saveDefaultSkinButton->onClick.Add([this] { OnClickSaveDefaultSkin(); });
  if (_saveRewardButton) _saveRewardButton->onClick.Add([this] { OnClickSaveReward(); });
  if (_saveDailyRewardButton) _saveDailyRewardButton->onClick.Add([this] { OnClickSaveDailyReward(); });
  if (_setDefaultSkinToggle)
    _setDefaultSkinToggle->onValueChanged.Add([this](bool on) { OnClickToggleSetDefaultSkin(on); });
  if (_setRewardToggle) _setRewardToggle->onValueChanged.Add([this](bool on) { OnClickToggleReward(on); });
  if (_setDailyRewardToggle)
    _setDailyRewardToggle->onValueChanged.Add([this](bool on) { OnClickToggleDailyReward(on); });
  if (_setTrySkinToggle) _setTrySkinToggle->onValueChanged.Add([this](bool on) { OnClickToggleTrySkin(on); });
}

ToolManager* SettingToolPopup::Manager() {
  // The template's binding wins; otherwise the live instance is looked up and kept for later
  // calls.
  if (!_toolManager) _toolManager = ToolManager::Instance();
  return _toolManager.Get();
}

void SettingToolPopup::Show() {
  node().SetActive(true);
  SetToggles();
}

void SettingToolPopup::Hide() { node().SetActive(false); }

void SettingToolPopup::SetToggles() {
  ToolManager* m = Manager();
  if (!m) return;
  // The toggles are set silently because their listeners are the handlers below, two of which call
  // SetToggles themselves; a notifying set would run mode changes again from inside a mode change.
  if (_setRewardToggle) _setRewardToggle->SetIsOnWithoutNotify(m->_isSetReward);
  if (_setDailyRewardToggle) _setDailyRewardToggle->SetIsOnWithoutNotify(m->_isSetDailyReward);
  if (_setDefaultSkinToggle) _setDefaultSkinToggle->SetIsOnWithoutNotify(m->_isSetDefaultSkin);
  if (_setTrySkinToggle) _setTrySkinToggle->SetIsOnWithoutNotify(m->_isSetTrySkin);
}

void SettingToolPopup::OnClickClose() { Hide(); }

void SettingToolPopup::OnClickToggleSetDefaultSkin(bool on) {
  ToolManager* m = Manager();
  if (!m) return;
  m->_isSetDefaultSkin = on;
  if (on) {
    // The working code must be in place before ShowDefaultItem, which reads it to decide which
    // tile carries the tick. With no doll selected it becomes empty.
    m->_currentDefaultSkinTemp = m->SelectedDoll() ? m->SelectedDoll()->DefaultSkin : std::string();
    // Leaving this mode falls back to whichever list is still switched on: reward first, then
    // daily reward, then the doll's own catalogue.
    m->ShowDefaultItem(m->_currentProgress);
  } else if (m->_isSetReward) {
    m->ReloadRewardContent();
  } else if (m->_isSetDailyReward) {
    m->ReloadDailyRewardContent();
  } else {
    m->ReloadDollContent();
  }
  m->ShowMode();
}

void SettingToolPopup::OnClickSaveDefaultSkin() {
  ToolManager* m = Manager();
  ToolDataController* data = ToolDataController::Instance();
  // Saves the working outfit, not the stored one. SaveDefaultSkinData ignores an empty code and
  // refuses an index that has no doll.
  if (m && data) data->SaveDefaultSkinData(m->_currentDefaultSkinTemp, m->_currentDollIndex);
}

void SettingToolPopup::OnClickToggleReward(bool on) {
  ToolManager* m = Manager();
  if (!m) return;
  m->_isSetReward = on;
  if (on) {
    // Reward and daily reward exclude each other, so turning one on clears the other's flag.
    // SetToggles below then moves the other toggle to match.
    m->_isSetDailyReward = false;
    m->ReloadRewardContent();
  } else {
    m->ReloadDollContent();
  }
  SetToggles();
  m->ShowMode();
}

void SettingToolPopup::OnClickSaveReward() {
  ToolManager* m = Manager();
  if (m && m->_rewardData) m->_rewardData->SaveCurrentData();
}

void SettingToolPopup::OnClickToggleDailyReward(bool on) {
  ToolManager* m = Manager();
  if (!m) return;
  m->_isSetDailyReward = on;
  if (on) {
    m->_isSetReward = false;
    m->ReloadDailyRewardContent();
  } else {
    m->ReloadDollContent();
  }
  SetToggles();
  m->ShowMode();
}

void SettingToolPopup::OnClickSaveDailyReward() {
  ToolManager* m = Manager();
  if (m && m->_dailyRewardData) m->_dailyRewardData->SaveCurrentData();
}

void SettingToolPopup::OnClickToggleTrySkin(bool on) {
  ToolManager* m = Manager();
  if (!m) return;
  // No tiles are reloaded here: they read this flag at the moment of a click.
  m->_isSetTrySkin = on;
  m->ShowMode();
}
