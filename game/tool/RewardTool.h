#pragma once
#include "game/tool/ListToolTile.h"

// A reward-mode tile: the reward icon shows when the reward list holds the item.
//
// Template properties: "_itemImg", "_rewardIcon".
class RewardTool : public ListToolTile {
 public:
  engine::Ref<engine::Node> _rewardIcon;

  void Configure(engine::TemplateReader& reader) override;
  void OnClickRewardTool() { OnClickTile(); }

 protected:
  engine::Node* Marker() const override { return _rewardIcon.Get(); }
  ItemDataController* Catalogue() const override;
};
