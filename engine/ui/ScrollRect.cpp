/*
 * Moves a content node under a viewport in answer to drags, the wheel and calls from code. These
 * paths end in MoveContent, which works in the viewport's space, clamps the step and writes the
 * content's local position. Dragging also builds up velocity_, which LateUpdate spends as a glide
 * after release; with neither drag nor glide, LateUpdate just clamps again. It then compares the
 * normalised position with the last one it saw, so onValueChanged fires at most once per
 * LateUpdate, whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Configure(TemplateReader& reader) {
  reader.Bind("content", content);
  reader.Bind("viewport", viewport);
  reader.Read("horizontal", horizontal);
  reader.Read("vertical", vertical);
  reader.Read("inertia", inertia);
  reader.Read("decelerationRate", decelerationRate);
  reader.Read("scrollSensitivity", scrollSensitivity);
}

Node& ScrollRect::View() const { return viewport ? *viewport.Get() : node(); }

namespace {

// A node's rectangle as the bounding box in another node's space.
Rect BoundsIn(const Node& space, const Node& n) {
  Mat3 m = space.WorldToLocal() * n.LocalToWorld();
  Rect r = n.LocalRect();
  Vec2 p[4] = {m.Apply(r.Min()), m.Apply(r.Max()), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
  Vec2 lo = p[0], hi = p[0];
  for (auto& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Rect ScrollRect::ContentBounds() const {
  Node* c = content.Get();
  if (!c) return View().LocalRect();
  return BoundsIn(View(), *c);
}

void ScrollRect::ScrollIntoView(const Node& child) {
  const Rect b = BoundsIn(View(), child), v = View().LocalRect();
  // Gives the shift that brings a span into view. With the view at 0..100, a span at 120..150
  // gives 100 - 150 = -50, one at -20..10 gives 20, and one already inside gives 0.
  auto need = [](float lo, float hi, float viewLo, float viewHi) {
    if (hi - lo >= viewHi - viewLo || lo < viewLo) return viewLo - lo;  // too tall: show its start
    return hi > viewHi ? viewHi - hi : 0.0f;
  };
  // y is negated going in and coming out, so the span's start is its top edge and a child too tall
  // for the view shows its top.
  Vec2 d{horizontal ? need(b.x, b.x + b.width, v.x, v.x + v.width) : 0,
         vertical ? -need(-(b.y + b.height), -b.y, -(v.y + v.height), -v.y) : 0};
  StopMovement();
  MoveContent(d);
}

void ScrollRect::MoveContent(Vec2 delta) {
  Node* c = content.Get();
  if (!c) return;
  Rect b = ContentBounds(), v = View().LocalRect();
  // With a view at 0..100 and content 300 wide, b.x may run from -200 (right end) to 0 (left end).
  // A locked axis ignores the delta but is still clamped.
  Vec2 d{};
  // Content smaller than the view stays at its top-left; larger content never leaves a gap.
  if (b.width <= v.width)
    d.x = v.x - b.x;
  else if (horizontal)
    d.x = std::clamp(b.x + delta.x, v.x + v.width - b.width, v.x) - b.x;
  else
    d.x = std::clamp(b.x, v.x + v.width - b.width, v.x) - b.x;
  float vTop = v.y + v.height;
  if (b.height <= v.height)
    d.y = vTop - (b.y + b.height);
  else if (vertical)
    d.y = std::clamp(b.y + delta.y, vTop - b.height, v.y) - b.y;
  else
    d.y = std::clamp(b.y, vTop - b.height, v.y) - b.y;
  if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) return;
  // The step is in the viewport's space and the position in the parent's, so it is converted
  // through world space as a vector, without the translation.
  Vec2 world = View().LocalToWorld().ApplyVector(d);
  Vec2 local = c->Parent() ? c->Parent()->WorldToLocal().ApplyVector(world) : world;
  Vec3 p = c->LocalPosition();
  c->SetLocalPosition({p.x + local.x, p.y + local.y, p.z});
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect b = ContentBounds(), v = View().LocalRect();
  // Content 300 wide in a view 100 wide, moved 50 to the left, gives 50 / 200 = 0.25. An axis that
  // fits reports its start: 0 for x, 1 for y.
  float x = b.width > v.width ? (v.x - b.x) / (b.width - v.width) : 0;
  float y = b.height > v.height ? (v.y - b.y) / (b.height - v.height) : 1;
  return {Clamp01(x), Clamp01(y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  Rect b = ContentBounds(), v = View().LocalRect();
  float wantX = v.x - Clamp01(p.x) * std::max(0.0f, b.width - v.width);
  float wantY = v.y - Clamp01(p.y) * std::max(0.0f, b.height - v.height);
  bool h = horizontal, vert = vertical;
  horizontal = vertical = true;  // a set position moves on both axes
  MoveContent({wantX - b.x, wantY - b.y});
  horizontal = h;
  vertical = vert;
  velocity_ = {};
}

void ScrollRect::SetContent(Node* newContent) {
  content = newContent;
  velocity_ = {};
  if (newContent) SetNormalizedPosition({0, 1});
}

Vec2 ScrollRect::ScreenToViewDelta(Vec2 screenDelta) const {
  auto* canvas = node().GetComponentInParent<Canvas>();
  if (!canvas) return screenDelta;
  Mat3 m = canvas->WorldToScreen() * View().LocalToWorld();
  return m.Inverse().ApplyVector({screenDelta.x, -screenDelta.y});  // event y is up, the matrix's down
}

void ScrollRect::OnBeginDrag(PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEvent& e) {
  Vec2 d = ScreenToViewDelta(e.delta);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  MoveContent(d);
  // The lower bound keeps the division finite when a frame reports no elapsed time.
  float dt = std::max(1e-3f, Time::unscaledDeltaTime());
  // Averaging evens out uneven pointer steps: from rest, a steady 800 reads 400, 600, 700.
  velocity_ = Vec2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnScroll(PointerEvent& e) {
  Vec2 s = e.scrollDelta;
  Vec2 d{};
  // Positive s.y moves the content down, which shows what lies above.
  if (vertical) d.y = -s.y * scrollSensitivity;
  // A row that only scrolls sideways takes the plain wheel too.
  if (horizontal) d.x = (s.x != 0 || vertical ? -s.x : s.y) * scrollSensitivity;
  velocity_ = {};
  MoveContent(d);
}

void ScrollRect::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
  float dt = Time::unscaledDeltaTime();
  if (!dragging_ && inertia && velocity_.Length() > 1 && dt > 0) {
    // The power makes the slowdown independent of frame rate: at 0.135, two steps of half a second
    // leave 0.367 * 0.367, the same 0.135 as one full second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    Vec2 before = NormalizedPosition();
    MoveContent(velocity_ * dt);
    Vec2 after = NormalizedPosition();
    // Stop at an end instead of pushing against it.
    if (after.x == before.x) velocity_.x = 0;
    if (after.y == before.y) velocity_.y = 0;
  } else if (!dragging_) {
    velocity_ = {};
    MoveContent({});  // content that changed size stays clamped
  }
  Vec2 now = NormalizedPosition();
  if (now != lastPosition_) {
    // lastPosition_ starts far below zero, so the first update only records the position and tells
    // no listener.
    bool first = lastPosition_.x < -1e8f;
    lastPosition_ = now;
    if (!first) onValueChanged.Invoke(now);
  }
}

}  // namespace engine
