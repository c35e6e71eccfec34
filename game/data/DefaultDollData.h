#pragma once
#include <string>

#include "game/data/CatalogueData.h"

// One designer doll: its default outfit and the items offered for it.
struct DefaultDollData {
  std::string DefaultSkin;  // skin code
  CatalogueData DefaultCatalogueData;

  bool operator==(const DefaultDollData&) const = default;
};
