/*
 * Turns pointer events into a pressed state and a click, and shows that state through the node's
 * scale and the graphic's tint. A press multiplies the scale once, and pointer up or disabling
 * both end in the one routine that divides it out again. The tint is recomputed every late update
 * from the current flags, so it needs no change notice.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Button)

void Button::Configure(TemplateReader& reader) {
  reader.Read("interactable", interactable);
  reader.Read("pressedScale", pressedScale);
  reader.Read("pressedColor", pressedColor);
  reader.Read("disabledColor", disabledColor);
  reader.Bind("targetGraphic", targetGraphic);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.Get()) g->outlined = true;
  ShowState();
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(node());
}

// Only the list of groups is cached; their flags are read on each call, so toggling a group takes
// effect without a tree change. A disabled group blocks nothing.
bool Button::GroupsAllow() {
  if (groupsRevision_ != Node::LayoutRevision()) {
    // Reparenting, activation and components coming or going all move the revision.
    groupsRevision_ = Node::LayoutRevision();
    groups_.clear();
    for (const Node* n = &node(); n; n = n->Parent()) {
      if (auto* g = n->GetComponent<CanvasGroup>()) groups_.emplace_back(g);
    }
  }
  for (auto& ref : groups_) {
    CanvasGroup* g = ref.Get();
    if (g && g->Enabled() && !g->interactable) return false;
  }
  return true;
}

void Button::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  bool usable = interactable && GroupsAllow();
  Color want = !usable ? disabledColor : pressed_ ? pressedColor : Color::White();
  if (g->stateTint != want) g->stateTint = want;
}

void Button::ShowState() {
  if (Graphic* g = targetGraphic.Get()) {
    g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : Color::White();
  }
}

void Button::OnPointerDown(PointerEvent&) {
  // Ignoring a second press keeps the factor applied once: 0.95, not 0.9025.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  Vec3 s = node().LocalScale();
  node().SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
  ShowState();
}

// Skips the interactable check, so a button switched off mid-press still regains its scale.
void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // Undo only our factor, so a tween that scaled the button meanwhile keeps its value.
  Vec3 s = node().LocalScale();
  // At 0.95, a tween that left the scale at 1.9 ends at 2.
  if (pressedScale > 0) node().SetLocalScale({s.x / pressedScale, s.y / pressedScale, s.z});
  ShowState();
}

void Button::OnPointerUp(PointerEvent&) { Release(); }

void Button::OnDisable() { Release(); }

void Button::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) Clicked();
}

}  // namespace engine
