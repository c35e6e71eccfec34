/*
 * Fills the fields of the dress-up screen's root from its template. Scene objects are bound as
 * references into the template, the two tile prefabs are read as templates, and the backgrounds
 * are loaded from picture folders. It holds no behaviour of its own; GameController works with the
 * results.
 */
#include "game/gameplay/GamePlayScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/ScrollRectController.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/Capture.h"
#include "game/ui/SettingsPanel.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(GamePlayScreen)

namespace {

// An empty folder name gives an empty list and loads nothing.
std::vector<std::shared_ptr<Sprite>> Folder(const TemplateReader& reader, const char* key) {
  std::string folder;
  reader.Read(key, folder);
  if (folder.empty()) return {};
  return Resources::LoadAllSprites(folder);
}

}  // namespace

// The keys are the names used in the template, so renaming a field here means renaming it there
// too.
void GamePlayScreen::Configure(TemplateReader& reader) {
  reader.Bind("_stepCompleted", _stepCompleted);
  reader.Bind("_itemsContent", _itemsContent);
  reader.Bind("_bgContent", _bgContent);
  reader.Read("_item_Pref", _item_Pref);
  reader.Bind("_itemsFrame", _itemsFrame);
  reader.Bind("_doll", _doll);
  reader.Bind("_progress", _progress);
  // Backgrounds and previews are matched by index alone: preview 4 stands for background 4. A
  // picture added to one folder needs its partner at the same place in the other.
  _listBGSprites = Folder(reader, "_listBGSprites");
  _listBgPreviewSprites = Folder(reader, "_listBgPreviewSprites");
  reader.Read("_bgItem_Pref", _bgItem_Pref);
  reader.Bind("_bg", _bg);
  reader.Bind("_itemFrameScroll", _itemFrameScroll);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_nextBtn", _nextBtn);
  reader.Bind("_prevBtn", _prevBtn);
  reader.Bind("_capture", _capture);
  reader.Bind("_battle", _battle);
  reader.Bind("_itemContentLayout", _itemContentLayout);
  reader.Bind("_settingsPanel", _settingsPanel);
  reader.Bind("_stage", _stage);
  reader.Bind("_listHideForPrince", _listHideForPrince);
  reader.Bind("_princeDrama", _princeDrama);
  reader.Bind("_effBG", _effBG);
  reader.Bind("_beforeAfterText", _beforeAfterText);
  reader.Bind("_listMoveY", _listMoveY);
  reader.Bind("_bannerFrame", _bannerFrame);
  reader.Bind("_settingButton", _settingButton);
  reader.Bind("_homeButton", _homeButton);
  reader.Bind("_dollButton", _dollButton);
}
