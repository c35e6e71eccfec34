#pragma once
#include <vector>

#include "game/data/CatalogueData.h"
#include "game/data/DefaultDollData.h"
#include "game/data/PoseData.h"

// The designers' data shipped with the app.
struct DefaultData {
  int DataVersion = 0;  // kept by the authoring tool; the game does not read it
  CatalogueData DefaultRewardData;
  CatalogueData DefaultDailyRewardData;
  std::vector<PoseData> ListDefaultPoseData;
  std::vector<DefaultDollData> ListDefaultDollData;

  bool operator==(const DefaultData&) const = default;
};
