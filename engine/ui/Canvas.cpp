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
  // Blending logarithms balances doubling against halving. With reference 720x1280, a 1440x1280
  // screen and match 0.5, the logs are 1 and 0, giving 2^0.5, about 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::pow(2.0f, Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

float CanvasScaler::MatchForScreen(Vec2 screen, float maxRatio) {
  if (screen.x <= 0) return 1;
  // 1080x1920 has a ratio of about 1.78, above 1.7, so it follows the width; 1536x2048, at about
  // 1.33, follows the height.
  return screen.y / screen.x <= maxRatio ? 1.0f : 0.0f;
}

void Canvas::UpdateLayout() {
  LayoutRebuilder::PollSources();
  Layout();  // a new screen size or scaler match shows as a new canvas size
  const uint64_t revision = Node::LayoutRevision();
  if (revision == laidOutRevision_) return;
  // Taken before the rebuild: what the rebuild itself resizes brings one more pass, which
  // settles a group whose children were sized by a group above them.
  laidOutRevision_ = revision;
  LayoutRebuilder::CountCanvasRebuild();
  LayoutRebuilder::Rebuild(node());
}

void Canvas::Configure(TemplateReader& reader) {
  reader.Read("sortingOrder", sortingOrder);
  reader.Read("fixedLayout", fixedLayout);
  reader.Bind("worldCamera", worldCamera);
}

void Canvas::Layout() {
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (!fixedLayout || layoutScreen_.x <= 0 || layoutScreen_.y <= 0) layoutScreen_ = screen;
  auto* scaler = GetComponent<CanvasScaler>();
  // The scaler is asked every time, so a match set after the first layout still applies.
  float layoutScale = scaler ? scaler->ScaleFactor(layoutScreen_) : 1.0f;
  size_ = layoutScreen_ / layoutScale;
  // The smaller ratio keeps the whole canvas visible. A 720x1280 canvas on a 1440x1280 screen gets
  // min(2, 1) = 1, leaving 360 pixels on either side.
  scaleFactor_ = (size_.x > 0 && size_.y > 0) ? std::min(screen.x / size_.x, screen.y / size_.y) : 1.0f;
  // A screen of zero size would give 0 here, and the camera's size below divides by this factor.
  if (scaleFactor_ <= 0) scaleFactor_ = 1;
  Node& n = node();
  n.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n.SetPivot({0.5f, 0.5f});
  if (n.Size() != size_) n.SetSizeDelta(size_);
  float s = 1.0f / kUnitsPerWorldUnit;
  Vec3 centre{};
  if (Camera* cam = worldCamera.Get()) {
    // The view spans the whole screen at the canvas's scale, bars included.
    cam->orthographicSize = screen.y / scaleFactor_ / (2 * kUnitsPerWorldUnit);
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
  float pixelsPerWorldUnit = scaleFactor_ * kUnitsPerWorldUnit;
  Vec2 c = GetNode() ? GetNode()->Position().xy() : Vec2{};
  // The negative y scale turns world y up into screen y down. The offsets then put the canvas
  // centre at the middle of the screen.
  Mat3 m = Mat3::Scale({pixelsPerWorldUnit, -pixelsPerWorldUnit});
  m.tx = W / 2 - c.x * pixelsPerWorldUnit;
  m.ty = H / 2 + c.y * pixelsPerWorldUnit;
  return m;
}

Rect Canvas::ScreenRect() const {
  float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  Vec2 shown = size_ * scaleFactor_;
  return {(W - shown.x) / 2, (H - shown.y) / 2, shown.x, shown.y};
}

bool Canvas::Letterboxed() const {
  Rect r = ScreenRect();
  // Half a pixel of tolerance keeps rounding from counting as bars.
  return r.x > 0.5f || r.y > 0.5f;
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out;
  if (World* w = World::Current()) out = w->FindObjectsOfType<Canvas>();
  // Nested canvases draw as part of their parent's tree.
  std::erase_if(out, [](Canvas* c) {
    Node* parent = c->GetNode()->Parent();
    return !c->IsActiveAndEnabled() || (parent && parent->GetComponentInParent<Canvas>());
  });
  // The stable sort keeps canvases of equal sorting order in the order the world returned them.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
