// Undo, redo, the surprise dress and the step locks of the dress-up screen.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/storage/DataPaths.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/data/SkinCode.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/Progress.h"

using namespace engine;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
using ITEM_TYPE = Configs::ITEM_TYPE;

namespace {

// The loops below count from 0 to this number, so the dressing steps must stay first and unbroken
// in PROGRESS_TYPE.
constexpr int kLastDressingStep = static_cast<int>(PROGRESS_TYPE::EARRING);

// The step whose tiles offer the items of a slot; none for the skin.
bool StepOfSlot(int slot, PROGRESS_TYPE& step) {
  // SlotOfStep gives one slot per step, but the DRESS_TOP tiles hold both tops and dresses, so TOP
  // is answered before the search.
  if (slot == static_cast<int>(ITEM_TYPE::TOP)) return step = PROGRESS_TYPE::DRESS_TOP, true;
  for (int s = 0; s <= kLastDressingStep; ++s) {
    if (static_cast<int>(SkinCode::SlotOfStep(static_cast<PROGRESS_TYPE>(s))) == slot) {
      step = static_cast<PROGRESS_TYPE>(s);
      return true;
    }
  }
  return false;
}

// Goes by the last two characters: "Coat00" and "None" count, "Coat01" does not. The length test
// comes first because size() - 2 would wrap around for a shorter name.
bool IsNoneName(const std::string& name) {
  return name.size() >= 2 &&
         (name.compare(name.size() - 2, 2, "00") == 0 || name.compare(name.size() - 2, 2, "ne") == 0);
}

}  // namespace

// One file per doll: index 3 gives History/Doll3.json under the data folder.
std::filesystem::path GameController::HistoryPath(const std::filesystem::path& dataFolder, int dollIndex) {
  return DataPaths::Under(dataFolder, "History/Doll" + std::to_string(dollIndex) + ".json");
}

PickHistory::Look GameController::LiveLook() const {
  std::string outfit = UserData::CurrentDollSkinData();
  // Pads or cuts to the full length, so that each slot has its two characters when ApplyLook reads
  // or replaces them by position.
  outfit.resize(SkinCode::kLength, ' ');
  return {outfit, _currentBGIndex};
}

// Flushes first, while the history still belongs to the doll before. Without a data folder it
// starts from the live look and is detached from any file.
void GameController::OpenHistory() {
  history_.Flush();
  DataController* data = DataController::Instance();
  if (data && data->Files())
    history_.Open(HistoryPath(data->Files()->Folder(), UserData::CurrentDollIndex()), LiveLook());
  else
    history_.Reset(LiveLook()), history_.Detach();
  RefreshPickButtons();
}

// Call it after the new outfit is in UserData and the background index is set, since LiveLook
// reads both from there.
void GameController::RecordPick() {
  history_.Record(LiveLook());
  RefreshPickButtons();
}

// Picks recorded during a frame are flushed together at its end.
void GameController::LateUpdate() { history_.Flush(); }
// Once disabled or paused, the screen may get no further LateUpdate, so both flush on their own.
void GameController::OnDisable() { history_.Flush(); }
void GameController::OnApplicationPause(bool paused) {
  if (paused) history_.Flush();
}

// Without a DataController there is nothing to unlock from, and every item counts as owned.
bool GameController::Owns(PROGRESS_TYPE step, const std::string& itemName) const {
  const DataController* data = DataController::Instance();
  return !data || (!data->IsReward(step, itemName) && !data->IsDailyReward(step, itemName));
}

// Slot by slot: an item the player does not own (a file from before a reset, say) keeps what is
// worn now in its place.
void GameController::ApplyLook(const PickHistory::Look& look) {
  const std::string now = LiveLook().outfit;
  std::string outfit = look.outfit;
  for (int slot = 0; slot < SkinCode::kSlotCount; ++slot) {
    const std::string value = SkinCode::SlotValue(outfit, slot);
    PROGRESS_TYPE step;
    // Empty and none values need no owner, and a slot without a step, such as the skin, is taken
    // over as it is.
    if (value == SkinCode::kEmpty || value == SkinCode::kNone || !StepOfSlot(slot, step)) continue;
    // A slot is two characters wide, so slot 3 sits at positions 6 and 7. The stem of its type and
    // those two characters make up the item's name.
    if (!Owns(step, SkinCode::Stem(static_cast<ITEM_TYPE>(slot)) + value))
      outfit.replace(static_cast<size_t>(2 * slot), 2, SkinCode::SlotValue(now, slot));
  }
  if (_doll) {
    _doll->SetDollData(DataController::ConvertStringToListSkinData(outfit));
    // The outfit is read back from the doll, so what is saved is what the doll really wears after
    // the change.
    UserData::SetCurrentDollSkinData(DataController::ConvertListToStringSkinData(_doll->GetDollData()));
  } else {
    UserData::SetCurrentDollSkinData(outfit);
  }
  // Nothing here calls RecordPick: an undo that recorded itself would add a new entry instead of
  // moving through the old ones.
  if (look.bg != _currentBGIndex) SetBG(look.bg, false);
  RefreshMarks();
  RefreshPickButtons();
}

// A background is not part of the outfit string, so at that step there is no worn item to mark.
void GameController::RefreshMarks() {
  if (UserData::CurrentProgress() == PROGRESS_TYPE::BACK_GROUND) return;
  CheckCurrentItemSign(DataController::GetCurrentSkinName(UserData::CurrentProgress()));
}

// Waits out a step move, while the tiles that ApplyLook would mark are being exchanged. The
// history steps back and returns the look to put on.
void GameController::Undo() {
  if (_isClickedNextPrev || !history_.CanUndo()) return;
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  ApplyLook(history_.Undo());
}

void GameController::Redo() {
  if (_isClickedNextPrev || !history_.CanRedo()) return;
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  ApplyLook(history_.Redo());
}

void GameController::ShowPickButtons(bool isShow) {
  if (pickButtons_) pickButtons_->SetActive(isShow);
}

// Has to follow each change of the history. The keyboard shortcuts go through the same buttons, so
// this flag holds them back as well.
void GameController::RefreshPickButtons() {
  if (undoButton_) undoButton_->interactable = history_.CanUndo();
  if (redoButton_) redoButton_->interactable = history_.CanRedo();
}

// The locks live in the history, where SurpriseMe looks them up.
void GameController::ToggleStepLock(PROGRESS_TYPE step) {
  history_.SetLocked(step, !history_.IsLocked(step));
  if (_progress) _progress->RefreshLocks();
}

// Picks a random owned item for each unlocked step up to the furthest one reached: with
// _maxProgressIndex 5 and the player back at step 3, steps 0 to 5 are dressed. It never goes
// beyond the earrings, so the background stays.
void GameController::SurpriseMe() {
  if (_isClickedNextPrev || !_doll) return;
  DataController* data = DataController::Instance();
  if (!data) return;
  const int reached = std::max(_maxProgressIndex, static_cast<int>(UserData::CurrentProgress()));
  const CatalogueData catalogue = data->GetDefaultCatalogueData(_dollData.DefaultDollId);
  auto locked = [this](PROGRESS_TYPE s) { return history_.IsLocked(s); };
  // A dress would clear a locked bottom or coat, so with either locked only tops are offered.
  const bool keepSeparates = (locked(PROGRESS_TYPE::BOTTOM) || locked(PROGRESS_TYPE::COAT)) && !_doll->IsWearDress();
  bool clothesChanged = false;
  for (int s = 0; s <= std::min(reached, kLastDressingStep); ++s) {
    const auto step = static_cast<PROGRESS_TYPE>(s);
    if (locked(step)) continue;
    // Asked anew in each round, because a pick earlier in this loop may have put a dress on or
    // taken it off.
    if ((step == PROGRESS_TYPE::BOTTOM || step == PROGRESS_TYPE::COAT) && _doll->IsWearDress()) continue;
    std::vector<ItemData> owned;
    for (const ItemData& item : DataController::ConvertProgressToData(catalogue, step)) {
      if (!Owns(step, item.ItemName)) continue;
      if (keepSeparates && item.ItemType == ITEM_TYPE::DRESS) continue;
      const auto& names = data->PreviewNames(item.ItemType);
      // Items without a preview are left out, and a step with nothing left keeps what is worn.
      if (std::find(names.begin(), names.end(), item.ItemName) == names.end()) continue;
      owned.push_back(item);
    }
    if (owned.empty()) continue;
    const ItemData& pick = owned[static_cast<size_t>(Random::Range(0, static_cast<int>(owned.size())))];
    if (IsNoneName(pick.ItemName)) {
      if (pick.ItemType == ITEM_TYPE::COAT) _doll->ResetCoat();
      if (pick.ItemType == ITEM_TYPE::DRESS) _doll->ResetDress();
    }
    _doll->ChangeSkin(DataController::GetSkinLink(pick.ItemType, pick.ItemName), pick.ItemType);
    clothesChanged |= step == PROGRESS_TYPE::DRESS_TOP || step == PROGRESS_TYPE::BOTTOM || step == PROGRESS_TYPE::COAT;
  }
  if (clothesChanged) UserData::SetIsWearDirtyDress(false);
  // Saved before RefreshMarks and RecordPick, which both work from the saved outfit. The whole
  // surprise is recorded once, so a single undo takes all of it back.
  UserData::SetCurrentDollSkinData(DataController::ConvertListToStringSkinData(_doll->GetDollData()));
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  ShowShuffleDollEffect();
  RefreshMarks();
  RecordPick();
}
