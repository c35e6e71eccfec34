/*
 * Passes look and animation requests on to the skeletal figure that Awake finds on the same node.
 * A missing figure is reported there; after that SetSkin and ChangeAnim quietly do nothing.
 */
#include "game/figures/PrinceController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonGraphic.h"

POMELLE_REGISTER_COMPONENT(PrinceController)

void PrinceController::Awake() {
  _skeletonAnim = engine::Ref<engine::SkeletonGraphic>(GetComponent<engine::SkeletonGraphic>());
  if (!_skeletonAnim || !_skeletonAnim->skeleton()) {
    engine::Log::Warning("PrinceController on ", node().Path(), ": no skeletal figure with data on the same node");
  }
}

void PrinceController::SetSkin(int skinIndex) {
  if (skinIndex < 0 || skinIndex >= kSkinCount) {
    engine::Log::Warning("PrinceController: no look ", skinIndex, " (0 to ", kSkinCount - 1, ")");
    return;
  }
  if (engine::Skeleton* skeleton = _skeletonAnim ? _skeletonAnim->skeleton() : nullptr) {
    // The cast to an unsigned index relies on the range check above having turned negative values
    // away.
    skeleton->SetSkin(_skinData[static_cast<size_t>(skinIndex)]);
  }
}

const char* PrinceController::AnimationName(PRINCE_ANIM state) {
  switch (state) {
    case PRINCE_ANIM::IDLE:
      return "idle";
    case PRINCE_ANIM::THINKING:
      return "thinking";
    case PRINCE_ANIM::CHOOSE:
      return "choose";
    case PRINCE_ANIM::REJECT:
      return "reject";
  }
  // Reached by a value that has no case above, so the caller still gets a usable name.
  return "idle";
}

void PrinceController::ChangeAnim(PRINCE_ANIM state) {
  if (engine::AnimationState* anim = _skeletonAnim ? _skeletonAnim->state() : nullptr) {
    // Track 0 is used for each request, so a new animation takes the place of the one before.
    anim->SetAnimation(0, AnimationName(state), false);
  }
}
