#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/Configs.h"
#include "game/data/CatalogueData.h"

class DataController;
struct PhotoLook;

// Dresses the doll in progress in a photo's look, item by item: what the player does not own, or
// what this doll's catalogue does not offer, is left off and told. The skin slot stays the
// doll's own, and the steps the doll has reached are not touched.
class LookWearer {
 public:
  enum class Source { RewardedAd, DailyReward, NotForThisDoll };
  struct LeftOff {
    std::string itemName;
    Source source;
    bool operator==(const LeftOff&) const = default;
  };
  struct Result {
    std::string skin;  // the outfit to wear
    std::vector<LeftOff> leftOff;
  };
  // Whether the item of a dressing step is still locked.
  using Locked = std::function<bool(Configs::PROGRESS_TYPE, const std::string&)>;

  // The outfit `look` gives a doll wearing `current` with `catalogue`. The dress, top, bottom and
  // coat go together: when one of them has to be left off, the doll keeps its own four, so it is
  // never left half dressed.
  static Result Plan(const std::string& lookSkin, const std::string& current, const CatalogueData& catalogue,
                     const Locked& rewardLocked, const Locked& dailyLocked);
  // Plans against the data store and dresses the doll in progress; false when there is no doll
  // data to dress.
  static bool Wear(const PhotoLook& look, Result& result);

  // The wear is one step of the doll's undo history, from outfit `before` to `after`.
  static void RecordWearAsOneUndoStep(const std::string& before, const std::string& after);
};
