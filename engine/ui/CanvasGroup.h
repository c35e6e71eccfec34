#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades a subtree as one (its alpha multiplies everything drawn below it) and can take the
// subtree out of ray casts and out of interaction.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;  // false: pointers pass through the subtree to what lies behind
  bool interactable = true;    // false: buttons and toggles below ignore input

  void Configure(TemplateReader& reader) override;
  // The product of the alphas of every group from `node` up, and whether all are interactable.
  static float AlphaAt(const class Node& node);
  static bool InteractableAt(const class Node& node);
};

}  // namespace engine
