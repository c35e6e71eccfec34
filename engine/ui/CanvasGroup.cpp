/*
 * Answers, for one node, how faded it is and whether it takes input, by walking from the node
 * itself up through its parents. Disabled groups are passed over, and a node with no group above
 * it gets 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Configure(TemplateReader& reader) {
  reader.Read("alpha", alpha);
  reader.Read("blocksRaycasts", blocksRaycasts);
  reader.Read("interactable", interactable);
}

float CanvasGroup::AlphaAt(const Node& node) {
  float a = 1;
  for (const Node* n = &node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->alpha;
  }
  return a;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
  }
  return true;
}

}  // namespace engine
