/*
 * Runs a claim from the tap to the closing popup. SetUpDailyReward mends the stored time,
 * refreshes the tiles and sets _canReceive, which both claim buttons check. A claim first raises
 * the stored count; ReceiveGift then reads that count, unlocks the gifts and stores the next due
 * time, and a second SetUpDailyReward locks the buttons again. Claim x2 does the same from the
 * ad's callback, adding two days.
 */
#include "game/ui/DailyReward.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/WallClock.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "game/ads/MediationManager.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/ui/DailyRewardClock.h"
#include "game/ui/DailyRewardItem.h"
#include "game/ui/Home.h"
#include "game/ui/UIManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(DailyReward)

void DailyReward::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Bind("_listDailyRewardItems", _listDailyRewardItems);
  reader.Read("_listIconDaySprite", _listIconDaySprite);
  reader.Bind("_listBtn", _listBtn);
  reader.Bind("_claimButton", _claimButton);
  reader.Bind("_claimX2Button", _claimX2Button);
  reader.Bind("_closeButton", _closeButton);
  reader.Read("noAdsText", noAdsText_);
}

void DailyReward::Awake() {
  Popup::Awake();
  if (_claimButton) _claimButton->onClick.Add([this] { OnClickClaim(); });
  if (_claimX2Button) _claimX2Button->onClick.Add([this] { OnClickClaimX2(); });
  if (_closeButton) _closeButton->onClick.Add([this] { OnClickClose(); });
}

void DailyReward::RefreshTiles() {
  for (size_t i = 0; i < _listDailyRewardItems.size(); ++i) {
    DailyRewardItem* tile = _listDailyRewardItems[i].Get();
    if (!tile) continue;
    // A day with no sprite in the list passes null, and the tile then keeps the icon it has.
    tile->SetInfoDailyRewardItem(this, i < _listIconDaySprite.size() ? _listIconDaySprite[i] : nullptr);
  }
}

void DailyReward::SetUpDailyReward() {
  // Mends an unreadable or far-ahead stored time before the tiles read it.
  auto state = DailyRewardClock::Settle(WallClock::Now());
  RefreshTiles();
  _canReceive = state == DailyRewardClock::State::Waiting;
  for (auto& button : _listBtn) {
    if (button) button->SetActive(_canReceive);
  }
}

void DailyReward::OnClickClaim() {
  // The popup stays open for kCloseDelay after a claim, so a second tap can still arrive; by then
  // _canReceive is false.
  if (!_canReceive) return;
  PlayButtonSound();
  UserData::SetDailyRewardCount(UserData::DailyRewardCount() + 1);
  ReceiveGift();
  SetUpDailyReward();
}

void DailyReward::OnClickClaimX2() {
  if (!_canReceive) return;
  PlayButtonSound();
  MediationManager* mediation = MediationManager::Instance();
  if (!mediation) return ShowNoAds(noAdsText_);
  Ref<DailyReward> self(this);
  // The popup may be gone when the ad ends, so the callback holds a checked Ref and its own copy
  // of the text, which the failure toast needs even then.
  mediation->ShowRewarded([self, noAds = noAdsText_](bool success) {
    if (!success) return ShowNoAds(noAds);
    // A second pay-out for the same tap would hand out two more days.
    if (!self || !self->_canReceive) return;
    UserData::SetDailyRewardCount(UserData::DailyRewardCount() + 2);
    self->ReceiveGift();
    self->SetUpDailyReward();
  });
}

void DailyReward::ShowNoAds(const std::string& text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowToast(text);
}

void DailyReward::OnClickClose() {
  PlayButtonSound();
  OnClickHide(nullptr);
}

void DailyReward::ReceiveGift() {
  // Claim x2 with six days claimed stores 8, so the count is held to the number of tiles to keep
  // the loop inside the list.
  const int claimed = std::clamp(UserData::DailyRewardCount(), 0, static_cast<int>(_listDailyRewardItems.size()));
  DataController* data = DataController::Instance();
  // Gifts go by position in the list while a tile ticks itself by its _day, so the list has to be
  // in day order.
  for (int i = 0; i < claimed; ++i) {
    DailyRewardItem* tile = _listDailyRewardItems[static_cast<size_t>(i)].Get();
    if (!tile) continue;
    for (auto& gift : tile->GetListGift()) {
      if (!gift) continue;
      const std::string name = DailyRewardItem::GiftName(*gift);
      Log::Info("Receive gift: ", name);
      if (data) data->UnlockDailyRewardItem(DataController::ConvertItemNameToProgressType(name), name);
    }
  }
  UserData::SetDailyRewardTime(DailyRewardClock::Format(WallClock::Now() + DailyRewardClock::kWait));
  if (UIManager* ui = UIManager::Instance()) {
    if (::Home* home = ui->Home()) home->SetDailyRewardBtn();
  }
  RefreshTiles();
  StartRoutine(CloseAfterClaim());
}

Routine DailyReward::CloseAfterClaim() {
  co_await Wait(kCloseDelay);
  OnClickHide(nullptr);
}
