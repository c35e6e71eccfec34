#pragma once
#include "game/data/CatalogueData.h"

// Every item unlocked with a rewarded ad, in unlock order. It outlives data resets.
struct RewardData {
  CatalogueData DefaultRewardData;

  bool operator==(const RewardData&) const = default;
};
