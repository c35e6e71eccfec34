/*
 * Walks a subtree depth first and, at each active node, fits the node's size before arranging,
 * because Arrange places the children inside that rectangle.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void LayoutRebuilder::Rebuild(Node& node) {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return;
  for (auto& child : node.Children()) Rebuild(*child);
  auto* fitter = node.GetComponent<ContentSizeFitter>();
  if (fitter && fitter->Enabled()) fitter->Fit();
  auto* group = node.GetComponent<LayoutGroup>();
  if (group && group->Enabled()) group->Arrange();
}

}  // namespace engine
