#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class Node;

struct PointerEvent {
  Vec2 position;       // screen pixels, origin bottom left
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event
  Ref<Node> pressed;   // the node that took the press
  Vec2 scrollDelta;    // wheel steps, for OnScroll
};

// Mixed into components that take pointer input. The handler that takes a press keeps the drag
// and the release even when the pointer leaves it, as a touch does. When another handler (a
// scroll view around a button) takes the drag, the press ends there without a click.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPress() const { return true; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
  // The wheel goes to the first handler under the pointer, up the tree, that wants it.
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(PointerEvent&) {}
  // Keyboard focus ends (another element was pressed or selected).
  virtual void OnDeselect() {}
  // While selected, the element reads the keys itself (a text field, an open list); no shortcut
  // or screen hears them then.
  virtual bool TakesKeys() const { return false; }
};

struct RaycastResult {
  Ref<Node> node;
  Graphic* graphic = nullptr;
  int layer = 0;
};

// Ray casts and pointer dispatch for every canvas. Runs in the frame's input phase.
class EventSystem {
 public:
  // Every raycast-target graphic under the point, front to back (children last to first), on the
  // layers in `layerMask` (bit n for layer n). Subtrees under a canvas group that does not block
  // ray casts are passed through; points outside a mask miss everything it clips.
  static std::vector<RaycastResult> RaycastAll(Vec2 screen, uint32_t layerMask = ~0u);
  // The layers the pointer reaches, for Process.
  static inline uint32_t eventMask = ~0u;
  // Reads Input and sends press, drag and release events.
  static void Process();
  static void Reset();
  // The element with keyboard focus, or none. A press on anything else takes the focus away.
  static Component* Selected();
  static void SetSelected(Component* handler);
  // Movement in pixels before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;
};

}  // namespace engine
