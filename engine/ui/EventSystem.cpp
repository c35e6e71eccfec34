/*
 * Turns the frame's mouse state into calls on PointerHandler components and holds the keyboard
 * focus. Process takes the front hit under the pointer, searches up the tree for a handler, and
 * deals with wheel, press, drag and release in that order before KeyScope gets its turn. The
 * gesture in progress lives in g_state between frames. Its references are tested again before each
 * use, since a handler may destroy components.
 */
#include "engine/ui/EventSystem.h"

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

struct PointerState {
  Ref<Component> press;
  Ref<Component> drag;
  bool dragging = false;
  Vec2 pressPosition, last;
};
PointerState g_state;
Ref<Component> g_selected;

void Collect(Node& node, const Mat3& toScreen, Vec2 p, uint32_t mask, std::vector<RaycastResult>& out) {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return;
  if (auto* group = node.GetComponent<CanvasGroup>(); group && group->Enabled() && !group->blocksRaycasts) return;
  if (auto* m = node.GetComponent<Mask>(); m && m->Enabled() && !m->ScreenRect(toScreen).Contains(p)) return;
  // Children come before the node's own graphics and both loops run backwards, the reverse of the
  // drawing order, so what is drawn last is hit first.
  for (auto it = node.Children().rbegin(); it != node.Children().rend(); ++it) Collect(**it, toScreen, p, mask, out);
  // The mask filters only this node's graphics; its children were already tested by their own
  // layers. Layers outside 0 to 31 have no bit to shift to and pass.
  if (node.Layer() >= 0 && node.Layer() < 32 && !((mask >> node.Layer()) & 1u)) return;
  for (auto it = node.Components().rbegin(); it != node.Components().rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(it->get());
    if (g && g->Enabled() && g->raycastTarget && g->HitTest(toScreen, p)) {
      out.push_back({Ref<Node>(&node), g, node.Layer()});
      break;
    }
  }
}

// The first component up the tree from a hit that wants this kind of event.
enum class Want { Press, Drag, Scroll };
Component* FindHandler(Node* node, Want want) {
  for (Node* n = node; n; n = n->Parent()) {
    for (auto& c : n->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->IsActiveAndEnabled()) continue;
      if (want == Want::Press ? h->HandlesPress() : want == Want::Drag ? h->HandlesDrag() : h->HandlesScroll()) {
        return c.get();
      }
    }
  }
  return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& c) { return c ? dynamic_cast<PointerHandler*>(c.Get()) : nullptr; }

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen, uint32_t layerMask) {
  std::vector<RaycastResult> out;
  // Flips y for the canvases, which count from the top: at a height of 1080, 100 becomes 980.
  Vec2 yDown{screen.x, static_cast<float>(Screen::height()) - screen.y};
  auto canvases = Canvas::All();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Collect((*it)->node(), (*it)->WorldToScreen(), yDown, layerMask, out);
  }
  return out;
}

void EventSystem::Process() {
  Vec2 pos = Input::mousePosition();
  if (Input::mouseScrollDelta() != Vec2{}) {
    auto hits = RaycastAll(pos, eventMask);
    Component* c = hits.empty() || !hits[0].node ? nullptr : FindHandler(hits[0].node.Get(), Want::Scroll);
    if (auto* h = dynamic_cast<PointerHandler*>(c)) {
      PointerEvent e;
      e.position = pos;
      e.scrollDelta = Input::mouseScrollDelta();
      h->OnScroll(e);
    }
  }
  auto event = [&]() {
    PointerEvent e;
    e.position = pos;
    e.pressPosition = g_state.pressPosition;
    e.delta = pos - g_state.last;
    if (g_state.press) e.pressed = Ref<Node>(g_state.press->GetNode());
    return e;
  };
  if (Input::GetMouseButtonDown(0)) {
    g_state = {};
    g_state.pressPosition = g_state.last = pos;
    auto hits = RaycastAll(pos, eventMask);
    if (!hits.empty() && hits[0].node) {
      g_state.press = FindHandler(hits[0].node.Get(), Want::Press);
      g_state.drag = FindHandler(hits[0].node.Get(), Want::Drag);
    }
    // Focus is taken away before OnPointerDown, so a handler that selects itself there, as
    // Dropdown does, keeps it.
    if (g_selected && g_selected != g_state.press) SetSelected(nullptr);
    if (auto* h = AsHandler(g_state.press)) {
      auto e = event();
      h->OnPointerDown(e);
    }
  }
  // The release frame is included so that movement arriving together with the release still
  // reaches the drag.
  if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
    if (AsHandler(g_state.drag)) {
      if (!g_state.dragging && Vec2::Distance(pos, g_state.pressPosition) >= kDragThreshold) {
        g_state.dragging = true;
        // Another handler takes over, so the press ends here; with it cleared, the release below
        // finds nothing to click. A component that holds both keeps its press, and the check at
        // the release denies the click.
        if (g_state.press && g_state.press != g_state.drag) {
          Ref<Component> press = g_state.press;
          g_state.press = {};
          if (auto* p = AsHandler(press)) {
            auto up = event();
            p->OnPointerUp(up);
          }
        }
        auto e = event();
        if (auto* hh = AsHandler(g_state.drag)) hh->OnBeginDrag(e);
      }
      if (g_state.dragging && pos != g_state.last) {
        auto e = event();
        if (auto* hh = AsHandler(g_state.drag)) hh->OnDrag(e);
      }
    }
    g_state.last = pos;
  }
  if (Input::GetMouseButtonUp(0)) {
    auto e = event();
    // The event is built from g_state first, then the state is copied and cleared, so handlers
    // called below already see the gesture as finished.
    Ref<Component> press = g_state.press, drag = g_state.drag;
    bool dragging = g_state.dragging;
    g_state = {};
    if (auto* h = AsHandler(press)) {
      h->OnPointerUp(e);
      // A click needs the release over the pressed element, and no drag taken by it.
      auto hits = RaycastAll(pos, eventMask);
      Component* over = hits.empty() || !hits[0].node ? nullptr : FindHandler(hits[0].node.Get(), Want::Press);
      if (over == press.Get() && !(dragging && drag == press)) {
        // OnPointerUp may have destroyed the component, and two nulls would pass the comparison
        // above, hence the new test.
        if (auto* again = AsHandler(press)) again->OnPointerClick(e);
      }
    }
    if (dragging) {
      if (auto* h = AsHandler(drag)) h->OnEndDrag(e);
    }
  }
  KeyScope::Dispatch();
}

void EventSystem::Reset() {
  g_state = {};
  g_selected = {};
  KeyScope::ResetAll();
}

Component* EventSystem::Selected() { return g_selected.Get(); }

void EventSystem::SetSelected(Component* handler) {
  if (g_selected.Get() == handler) return;
  Ref<Component> old = g_selected;
  // The new focus is in place before OnDeselect runs, so Selected reports it there and a nested
  // SetSelected is not overwritten.
  g_selected = Ref<Component>(handler);
  if (auto* h = AsHandler(old)) h->OnDeselect();
}

}  // namespace engine
