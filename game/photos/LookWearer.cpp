/*
 * Turns a photo's look into an outfit the current doll can wear and puts it on. Wear gathers the
 * saved outfit, the doll's catalogue and the two lock checks from the data store and hands them to
 * Plan, which decides slot by slot without touching stored state. The planned outfit is then
 * saved, shown on the live doll when a game is running, and written to the undo history as one
 * step.
 */
#include "game/photos/LookWearer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/data/SkinCode.h"
#include "game/figures/DollController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PickHistory.h"
#include "game/photos/PhotoLook.h"

using ITEM_TYPE = Configs::ITEM_TYPE;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;

namespace {

bool IsOutfitSlot(ITEM_TYPE t) {
  return t == ITEM_TYPE::DRESS || t == ITEM_TYPE::TOP || t == ITEM_TYPE::BOTTOM || t == ITEM_TYPE::COAT;
}

// Values that mean a bare slot. Plan copies such a slot from the look with no catalogue or lock
// check, so a look can also take an item off.
bool IsNoItem(const std::string& value) {
  return value == "00" || value == SkinCode::kNone || value == SkinCode::kEmpty;
}

bool Offers(const CatalogueData& catalogue, PROGRESS_TYPE step, ITEM_TYPE type, const std::string& name) {
  const auto& list = catalogue.ForStep(step);
  return std::any_of(list.begin(), list.end(),
                     [&](const ItemData& i) { return i.ItemName == name && i.ItemType == type; });
}

}  // namespace

LookWearer::Result LookWearer::Plan(const std::string& lookSkin, const std::string& current,
                                    const CatalogueData& catalogue, const Locked& rewardLocked,
                                    const Locked& dailyLocked) {
  Result result;
  std::string worn;
  bool outfitBlocked = false;
  std::string outfit;  // the four outfit slots as the look has them
  for (int slot = 0; slot < SkinCode::kSlotCount; ++slot) {
    const auto type = static_cast<ITEM_TYPE>(slot);
    const std::string want = SkinCode::SlotValue(lookSkin, slot);
    const std::string have = SkinCode::SlotValue(current, slot);
    std::string take = want;
    // The skin slot and slots that already match keep the doll's value, so an item it is wearing
    // is not reported as left off, even if locked.
    if (type == ITEM_TYPE::SKIN || want == have) {
      take = have;
    } else if (!IsNoItem(want)) {
      const std::string name = SkinCode::Stem(type) + want;
      const PROGRESS_TYPE step = SkinCode::ItemNameToStep(name);
      // The first reason that applies is the one reported: an item missing from the catalogue is
      // told as NotForThisDoll even if it is also locked. A null lock callback counts as unlocked.
      std::optional<Source> block;
      if (!Offers(catalogue, step, type, name))
        block = Source::NotForThisDoll;
      else if (rewardLocked && rewardLocked(step, name))
        block = Source::RewardedAd;
      else if (dailyLocked && dailyLocked(step, name))
        block = Source::DailyReward;
      if (block) {
        result.leftOff.push_back({name, *block});
        take = have;
        if (IsOutfitSlot(type)) outfitBlocked = true;
      }
    }
    worn += take;
  }
  // Runs after the loop because a piece blocked late must also undo one accepted earlier. Each
  // slot is two characters wide, so slot 3 is put back at characters 6 and 7.
  if (outfitBlocked) {
    for (int slot = 0; slot < SkinCode::kSlotCount; ++slot) {
      if (IsOutfitSlot(static_cast<ITEM_TYPE>(slot))) worn.replace(2 * slot, 2, SkinCode::SlotValue(current, slot));
    }
  }
  result.skin = worn;
  return result;
}

bool LookWearer::Wear(const PhotoLook& look, Result& result) {
  DataController* data = FindManager<DataController>();
  if (!data) return false;
  const std::string before = UserData::CurrentDollSkinData();
  const CurrentDollData doll = data->FakeData(UserData::CurrentDollIndex());
  const CatalogueData catalogue = data->GetDefaultCatalogueData(doll.DefaultDollId);
  // With no saved outfit, the doll's CurrentItemOnBody stands in as what it wears, so blocked
  // slots have something to fall back to.
  result = Plan(
      look.skin, before.empty() ? doll.CurrentItemOnBody : before, catalogue,
      [data](PROGRESS_TYPE s, const std::string& n) { return data->IsReward(s, n); },
      [data](PROGRESS_TYPE s, const std::string& n) { return data->IsDailyReward(s, n); });
  UserData::SetCurrentDollSkinData(result.skin);
  GameController* game = FindManager<GameController>();
  if (game && game->IsIngame && game->_doll) game->_doll->SetDollData(SkinCode::Decode(result.skin));
  engine::Log::Info("wore a photo's look; left off ", result.leftOff.size(), " item(s)");
  RecordWearAsOneUndoStep(before, result.skin);
  return true;
}

void LookWearer::RecordWearAsOneUndoStep(const std::string& before, const std::string& after) {
  DataController* data = FindManager<DataController>();
  if (!data || !data->Files()) return;
  // Brings both outfits to the same fixed length: shorter text, even empty, is filled with spaces
  // and longer text is cut.
  auto padded = [](std::string outfit) {
    outfit.resize(SkinCode::kLength, ' ');
    return outfit;
  };
  // The doll's own history file, as the dress-up screen keeps it: it opens on the first
  // background, so the step is the outfit alone and the screen finds it current when it opens.
  PickHistory history;
  history.Open(GameController::HistoryPath(data->Files()->Folder(), UserData::CurrentDollIndex()), {padded(before), 0});
  history.Record({padded(after), 0});
  if (!history.Flush()) engine::Log::Warning("the worn look is not in the undo history: its file cannot be written");
}
