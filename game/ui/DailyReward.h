#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine
class DailyRewardItem;

// The daily reward: seven day tiles and a gift a day, 24 hours after the last claim. Claim takes
// the next day's gift; claim x2 takes two after a rewarded ad. A claim unlocks the gifts of every
// claimed day and closes the popup shortly after.
class DailyReward : public Popup {
 public:
  std::vector<engine::Ref<DailyRewardItem>> _listDailyRewardItems;
  std::vector<std::shared_ptr<engine::Sprite>> _listIconDaySprite;
  std::vector<engine::Ref<engine::Node>> _listBtn;
  bool _canReceive = false;

  static constexpr float kCloseDelay = 0.4f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpDailyReward();
  void OnClickClaim();
  void OnClickClaimX2();
  void OnClickClose();
  void ReceiveGift();

 private:
  void RefreshTiles();
  static void ShowNoAds(const std::string& text);
  engine::Routine CloseAfterClaim();

  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Button> _claimX2Button;
  engine::Ref<engine::Button> _closeButton;
  std::string noAdsText_;  // the toast when no ad paid out
};
