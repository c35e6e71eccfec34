#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class SkeletonGraphic;
}

// Drives the prince: one of four looks and one of four animations, each played once and held on
// its last frame. Sits on the node of the figure's SkeletonGraphic.
class PrinceController : public engine::Component {
 public:
  using PRINCE_ANIM = Configs::PRINCE_ANIM;
  static constexpr int kSkinCount = 4;

  void Awake() override;

  // skinIndex 0 to 3; another index is refused with a warning.
  void SetSkin(int skinIndex);
  void ChangeAnim(PRINCE_ANIM state);

  static const char* AnimationName(PRINCE_ANIM state);
  const std::array<std::string, kSkinCount>& SkinData() const { return _skinData; }
  engine::SkeletonGraphic* Figure() const { return _skeletonAnim.Get(); }

 private:
  engine::Ref<engine::SkeletonGraphic> _skeletonAnim;
  std::array<std::string, kSkinCount> _skinData = {"skin/skin01", "skin/skin02", "skin/skin03", "skin/skin04"};
};
