/*
 * Draws one day of the daily reward: its gift pictures, label, tick, mask and icon. The gifts are
 * built in Awake, while DailyReward calls SetInfoDailyRewardItem on each refresh to redraw the
 * rest from the stored count and due time. GiftName turns a gift's picture into the name that the
 * claim unlocks.
 */
#include "game/ui/DailyRewardItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/ui/DailyReward.h"
#include "game/ui/DailyRewardClock.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(DailyRewardItem)

void DailyRewardItem::Configure(TemplateReader& reader) {
  reader.Bind("_tick", _tick);
  reader.Bind("_dayText", _dayText);
  reader.Bind("_mask", _mask);
  reader.Bind("_icon", _icon);
  reader.Read("_day", _day);
  reader.Read("_listGift", _listGift);
  reader.Bind("giftHolder", giftHolder_);
  reader.Read("giftTemplate", giftTemplate_);
  reader.Read("dayLabel", dayLabel_);
}

void DailyRewardItem::Awake() { ShowGifts(); }

void DailyRewardItem::ShowGifts() {
  Node* holder = giftHolder_.Get();
  if (!holder || !giftTemplate_) return;
  Utils::ClearItems(holder);
  for (auto& gift : _listGift) {
    if (!gift) continue;
    Node* copy = Instantiate(*giftTemplate_, holder, false);
    if (auto* picture = copy ? copy->GetComponent<Image>() : nullptr) picture->sprite = gift;
  }
}

// The file name without folder and extension, so a gift's picture file has to be named after the
// item it unlocks.
std::string DailyRewardItem::GiftName(const Sprite& gift) { return gift.Path().stem().string(); }

void DailyRewardItem::SetInfoDailyRewardItem(DailyReward* popup, std::shared_ptr<Sprite> img) {
  _dailyReward = popup;
  const int n = UserData::DailyRewardCount();
  // _day counts from 0: with two days claimed, days 0 and 1 are ticked and day 2 is labelled with
  // 3.
  const bool claimed = _day < n;
  if (_dayText) _dayText->text = Utils::WithNumber(dayLabel_, _day + 1);
  if (_tick) _tick->SetActive(claimed);
  if (_mask) {
    bool covered = !claimed;
    if (covered) {
      const std::string stored = UserData::DailyRewardTime();
      if (stored.empty()) {
        // With no due time stored, only the first day can be open.
        covered = _day != 0;
      } else {
        // An unreadable time covers every day still to come, as a time ahead does.
        auto next = DailyRewardClock::Parse(stored);
        bool ahead = !next || *next - WallClock::Now() > WallClock::Duration::zero();
        // Once the due time has passed, just the tile of the next day is open: with two claimed,
        // _day 2.
        covered = ahead || _day != n;
      }
    }
    _mask->SetActive(covered);
  }
  if (_icon && img) {
    _icon->sprite = std::move(img);
    // The last day's icon keeps the size it was given.
    if (_day < DailyRewardClock::kDays - 1) {
      _icon->SetNativeSize();
      Utils::SetScaleImg(_icon.Get(), kIconBox);
    }
  }
}

bool DailyRewardItem::IsTicked() const { return _tick && _tick->ActiveSelf(); }
bool DailyRewardItem::IsCovered() const { return _mask && _mask->ActiveSelf(); }
