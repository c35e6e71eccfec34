#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(CanvasScaler)
POMELLE_REGISTER_COMPONENT(Canvas)

void CanvasScaler::Configure(TemplateReader& reader) {
  reader.Read("referenceResolution", referenceResolution);
  reader.Read("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0) return 1;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::pow(2.0f, Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

float CanvasScaler::MatchForScreen(Vec2 screen, float maxRatio) {
  if (screen.x <= 0) return 1;
  return screen.y / screen.x <= maxRatio ? 1.0f : 0.0f;
}

void Canvas::LateUpdate() {
  Layout();
  LayoutRebuilder::Rebuild(node());
}

void Canvas::Configure(TemplateReader& reader) {
  reader.Read("sortingOrder", sortingOrder);
  reader.Bind("worldCamera", worldCamera);
}

void Canvas::Layout() {
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
  size_ = screen / scaleFactor_;
  Node& n = node();
  n.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n.SetPivot({0.5f, 0.5f});
  if (n.Size() != size_) n.SetSizeDelta(size_);
  float s = 1.0f / kUnitsPerWorldUnit;
  Vec3 centre{};
  if (Camera* cam = worldCamera.Get()) {
    cam->orthographicSize = size_.y / (2 * kUnitsPerWorldUnit);
    Vec3 c = cam->GetNode()->Position();
    centre = {c.x, c.y, 0};
  }
  if (n.LocalScale().x != s || n.Position().xy() != centre.xy()) {
    n.SetLocalScale({s, s, 1});
    n.SetPosition(centre);
  }
}

Mat3 Canvas::WorldToScreen() const {
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  float viewH = size_.y / kUnitsPerWorldUnit, viewW = size_.x / kUnitsPerWorldUnit;
  Vec2 c = GetNode() ? GetNode()->Position().xy() : Vec2{};
  Mat3 m = Mat3::Scale({W / viewW, -H / viewH});
  m.tx = W / 2 - c.x * W / viewW;
  m.ty = H / 2 + c.y * H / viewH;
  return m;
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  if (World* w = World::Current()) out = w->FindObjectsOfType<Canvas>();
  // Nested canvases draw as part of their parent's tree.
  std::erase_if(out, [](Canvas* c) {
    Node* parent = c->GetNode()->Parent();
    return !c->IsActiveAndEnabled() || (parent && parent->GetComponentInParent<Canvas>());
  });
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
