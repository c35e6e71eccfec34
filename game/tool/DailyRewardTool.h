#pragma once
#include "game/tool/ListToolTile.h"

// A daily-reward-mode tile: the lock shows when the daily-reward list holds the item.
//
// Template properties: "_itemImg", "_lock".
class DailyRewardTool : public ListToolTile {
 public:
  engine::Ref<engine::Node> _lock;

  void Configure(engine::TemplateReader& reader) override;
  void OnClickDailyRewardTool() { OnClickTile(); }

 protected:
  engine::Node* Marker() const override { return _lock.Get(); }
  ItemDataController* Catalogue() const override;
};
