#pragma once
#include <vector>

#include "game/data/CatalogueData.h"
#include "game/data/CurrentDollData.h"
#include "game/data/PoseData.h"

// The player's data file. The pose and doll lists hold one entry per doll index.
struct CurrentData {
  CatalogueData CurrentRewardData;       // still locked by reward
  CatalogueData CurrentDailyRewardData;  // still locked by daily reward
  std::vector<PoseData> ListCurrentPoseData;
  std::vector<CurrentDollData> ListCurrentDollData;

  bool operator==(const CurrentData&) const = default;
};
