#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Node;

// Drags its content inside the viewport on the enabled axes, clamped so the content never
// leaves a gap, and glides on after release (inertia). The normalised position runs 0..1:
// x 0 shows the left end, y 1 the top and y 0 the bottom.
class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<Node> content;
  Ref<Node> viewport;  // default: the scroll view's own node
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 60;     // view units per wheel step
  Event<Vec2> onValueChanged;

  void Configure(TemplateReader& reader) override;
  void LateUpdate() override;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
  // Shows another content node (the old one is left as it is) from its top-left end.
  void SetContent(Node* newContent);
  // Moves the content the least that shows all of `child` (a node inside it), as far as it can.
  void ScrollIntoView(const Node& child);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(PointerEvent& e) override;

 private:
  Node& View() const;
  // Content bounds in the viewport's space, and the view's own rectangle.
  Rect ContentBounds() const;
  void MoveContent(Vec2 delta);  // viewport units, clamped
  Vec2 ScreenToViewDelta(Vec2 screenDelta) const;
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 lastPosition_{-1e9f, -1e9f};
};

}  // namespace engine
