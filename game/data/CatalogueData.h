#pragma once
#include <array>
#include <vector>

#include "game/core/Configs.h"
#include "game/data/ItemData.h"

// One list of items per dressing step. The lists are declared in step order, so a step's list is
// the one at the step's number.
struct CatalogueData {
  std::vector<ItemData> EyesData;
  std::vector<ItemData> MouthData;
  std::vector<ItemData> HairData;
  std::vector<ItemData> DressTopData;  // dresses and tops together
  std::vector<ItemData> BottomData;
  std::vector<ItemData> CoatData;
  std::vector<ItemData> SocksData;
  std::vector<ItemData> ShoesData;
  std::vector<ItemData> HandData;
  std::vector<ItemData> HeadAccessoryData;
  std::vector<ItemData> AccessoryData;
  std::vector<ItemData> EarringData;

  static constexpr int kListCount = 12;

  // The list at `index` in declaration order; any index outside 0..11 is the earring list, as
  // for steps past the last dressing step.
  std::vector<ItemData>& ListAt(int index) {
    std::vector<ItemData>* lists[kListCount] = {&EyesData,   &MouthData,         &HairData,      &DressTopData,
                                                &BottomData, &CoatData,          &SocksData,     &ShoesData,
                                                &HandData,   &HeadAccessoryData, &AccessoryData, &EarringData};
    return *lists[index >= 0 && index < kListCount ? index : kListCount - 1];
  }
  const std::vector<ItemData>& ListAt(int index) const { return const_cast<CatalogueData*>(this)->ListAt(index); }

  std::vector<ItemData>& ForStep(Configs::PROGRESS_TYPE step) { return ListAt(static_cast<int>(step)); }
  const std::vector<ItemData>& ForStep(Configs::PROGRESS_TYPE step) const { return ListAt(static_cast<int>(step)); }

  bool operator==(const CatalogueData&) const = default;
};
