#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Node;
class SkeletonGraphic;
class Skin;
}  // namespace engine

// Drives one doll figure: one skin link per item slot, the rules that make a dress exclude a top,
// a bottom and a coat, the composed skin, the doll's animations and the small effects that mark a
// change. Sits on the node of the figure's SkeletonGraphic, which must have its data before this
// component wakes.
//
// Template properties: "_listPos" (node paths, one per dressing step, where the small blink shows;
// the doll templates include the points from "Figures/Doll/BlinkPoints"). A step without a point
// shows no small blink.
class DollController : public engine::Component {
 public:
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
  using DOLL_ANIM_STATE = Configs::DOLL_ANIM_STATE;
  using DIRTY_SKIN_STATE = Configs::DIRTY_SKIN_STATE;

  static constexpr int kSlotCount = 14;
  static constexpr float kBlinkLifetime = 1.5f;
  static constexpr float kBlinkVolume = 0.25f;

  // Per dressing step, the point of the small blink.
  std::vector<engine::Ref<engine::Node>> _listPos;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  // Puts on one item (a skin link), with the dress rules, then recomposes.
  void ChangeSkin(const std::string& itemSkin, ITEM_TYPE itemType);
  void ResetDress();
  void ResetCoat();
  // The plain look, without recomposing.
  void SetDefaultSkin();
  // The worn links in slot order, for a skin code; the dress is "" while the dirty dress is worn
  // (it has no code). The list is this controller's own and is refilled by the next call.
  const std::vector<std::string>& GetDollData();
  // Takes entries 0 to 13 of a decoded skin code; shorter lists are refused with a warning.
  void SetDollData(const std::vector<std::string>& data);
  bool CheckCurrentSkin(ITEM_TYPE type, const std::string& skinName) const;
  bool IsWearDress() const;
  void WearDirtyDress();
  void ShowDirtySkin(DIRTY_SKIN_STATE state);

  void ChangeAnimPose(DOLL_ANIM_STATE animState);
  // Alternates the two cheerful one-shots, then idles; the state is not used.
  void ChangeRandomAnim(DOLL_ANIM_STATE animState = DOLL_ANIM_STATE::IDLE);

  void ShowBlinkEffect(PROGRESS_TYPE progress, bool isLarge);
  void ShowShuffleEffect();

  // Read-only views.
  const std::string& SlotSkin(ITEM_TYPE type) const;  // "" for a type outside the slots
  const std::string& DirtySkin() const { return _dirty; }
  int AnimIndex() const { return animIndex; }
  engine::SkeletonGraphic* Figure() const { return _skeletonAnim.Get(); }
  const engine::Skin* CombinedSkin() const { return combined_.get(); }
  // Names asked for that the figure's data does not hold (each was logged once).
  const std::set<std::string>& MissingSkins() const { return missing_; }

 private:
  void UpdateSkin();
  void UpdateCabinedSkin();
  void AddNamedSkin(engine::Skin& target, const std::string& name);
  std::string DefaultBottomLink() const;

  std::string _skindefault = "skindefault";
  std::array<std::string, kSlotCount> slots_ = {
      "skin/skin00",           "hair/hair00",     "eyes/eyes00",   "dress/dress00",    "top/top00",
      "coat/coat00",           "bottom/bottom00", "socks/socks00", "shoes/shoes00",    "headaccessory/ha00",
      "accessory/accessory00", "hand/hand00",     "mouth/mouth00", "earring/earring00"};
  std::string _dirty = "dirty/dirty_none";
  engine::Ref<engine::SkeletonGraphic> _skeletonAnim;
  std::shared_ptr<engine::Skin> _charSkin;
  std::shared_ptr<engine::Skin> combined_;
  int animIndex = -1;
  std::vector<std::string> _listData;
  std::set<std::string> missing_;
};
