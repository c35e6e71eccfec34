/*
 * Fills one carousel entry and builds or drops its figure on demand. SetInfoDollSelection has to
 * run before CreateDoll, which works from the stored skin, index and silhouette flag. Home calls
 * the first when it makes an entry and the second from CheckScaleDoll. A click writes the entry's
 * index into Home's shared _tempCurrentDollIndex and leaves the rest to OnClickPlay.
 */
#include "game/ui/DollSelection.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/ui/Home.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(DollSelection)

void DollSelection::Configure(TemplateReader& reader) {
  reader.Read("_doll_Pref", _doll_Pref);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_blackDoll", _blackDoll);
  reader.Bind("_txtLevelDoll", _txtLevelDoll);
  reader.Read("levelText", levelText_);
}

void DollSelection::Awake() {
  _button = GetComponent<Button>();
  if (_button) _button->onClick.Add([this] { OnClickPlayDollSelection(); });
}

void DollSelection::SetInfoDollSelection(const std::string& currentSkin, int dollIndex, bool isBlackDoll, Home* home) {
  _skinData = currentSkin;
  _dollIndex = dollIndex;
  _isBlackDoll = isBlackDoll;
  _home = home;
  if (_blackDoll) _blackDoll->SetActive(isBlackDoll);
  if (_txtLevelDoll) _txtLevelDoll->text = Utils::WithNumber(levelText_, dollIndex + 1);
}

void DollSelection::CreateDoll() {
  if (_isBlackDoll || _doll || !_doll_Pref) return;
  Node* holder = _dollHolder ? _dollHolder.Get() : GetNode();
  DollController* doll = InstantiateAs<DollController>(*_doll_Pref, holder, false);
  if (!doll) return;
  Node& n = doll->node();
  n.SetLocalScale({Configs::DOLL_SELECTION_CHILD_SCALE, Configs::DOLL_SELECTION_CHILD_SCALE, 1});
  n.SetAnchors({0.5f, 0}, {0.5f, 0});
  doll->SetDollData(DataController::ConvertStringToListSkinData(_skinData));
  // A doll never started still has the face it arrives with.
  if (_dollIndex > UserData::DollStartCount()) doll->ShowDirtySkin(Configs::DIRTY_SKIN_STATE::UGLY_FACE);
  if (UserData::IsWearDirtyDress() && _dollIndex == 0) doll->WearDirtyDress();
  _doll = doll;
}

void DollSelection::DeleteDoll() {
  if (_doll) Destroy(_doll->GetNode());
  // Cleared by hand because CreateDoll returns early while this ref is set.
  _doll = {};
}

void DollSelection::KillTweens() { Tween::Kill(GetNode()); }

// Does not stop a scale tween already running, so CheckScaleDoll calls KillTweens first.
void DollSelection::SetScale(Vec3 scale) { Tween::Scale(GetNode(), scale, kScaleTime).SetDecorative(); }

void DollSelection::OnClickPlayDollSelection() {
  Home* home = _home.Get();
  if (!home) return;
  // The silhouette beside another selection is not a doll to play; on its own page it plays as the
  // play button does.
  if (_dollIndex > home->_tempCurrentDollIndex && _dollIndex > UserData::DollCompletedCount()) return;
  // With 3 dolls completed and doll 3 selected, a click on entry 4 has returned above, while a
  // click on entry 2 selects and plays it without paging the row.
  home->_tempCurrentDollIndex = _dollIndex;
  home->OnClickPlay();
}
