#pragma once
#include "game/ui/Popup.h"

// Placeholder for the daily reward, so that UIManager can hold and load it; its own work comes later.
class DailyReward : public Popup {
 public:
  void SetUpDailyReward() {}
};
