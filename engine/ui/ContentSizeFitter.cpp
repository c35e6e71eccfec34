/*
 * Sizes a node to its content on the axes set to PreferredSize. Configure picks the modes,
 * TakeLayoutInputs reports when they have changed, and Fit measures the node and writes its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(ContentSizeFitter)

void ContentSizeFitter::Configure(TemplateReader& reader) {
  std::string h, v;
  reader.Read("horizontalFit", h);
  reader.Read("verticalFit", v);
  // Any other text, or none, leaves the mode as it was.
  if (h == "PreferredSize") horizontalFit = FitMode::PreferredSize;
  if (v == "PreferredSize") verticalFit = FitMode::PreferredSize;
}

// Compares and records in one step, so a change is reported once and a second call returns false.
bool ContentSizeFitter::TakeLayoutInputs() {
  if (horizontalFit == seenHorizontal_ && verticalFit == seenVertical_) return false;
  seenHorizontal_ = horizontalFit;
  seenVertical_ = verticalFit;
  return true;
}

void ContentSizeFitter::Fit() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  Node& n = node();
  Vec2 want = LayoutGroup::PreferredSizeOf(n);
  Vec2 size = n.Size();
  // With only the vertical axis fitted, a 300 by 50 node wanting 420 by 64 becomes 300 by 64.
  if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
  if (verticalFit == FitMode::PreferredSize) size.y = want.y;
  Vec2 now = n.Size();
  if (std::fabs(now.x - size.x) > 1e-4f || std::fabs(now.y - size.y) > 1e-4f) n.SetSize(size);
}

}  // namespace engine
