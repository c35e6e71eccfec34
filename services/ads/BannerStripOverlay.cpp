#include "services/ads/BannerStripOverlay.h"

#include "services/ads/AdScreen.h"
#include "services/ads/OverlayPainter.h"

namespace services {
namespace {
float g_stripHeight = 100;
// An unattended run folds an expanded banner away as a player would.
constexpr double kUnattendedCollapse = 3;
}  // namespace

// Zero or a negative height falls back to 100.
void BannerStripOverlay::SetStripHeight(float canvasUnits) { g_stripHeight = canvasUnits > 0 ? canvasUnits : 100; }
float BannerStripOverlay::StripHeight() { return g_stripHeight; }

BannerStripOverlay::BannerStripOverlay() = default;
BannerStripOverlay::~BannerStripOverlay() { engine::OverlayStack::Remove(this); }

void BannerStripOverlay::Show(std::string label, BannerPlacement placement, bool collapsible) {
  label_ = std::move(label);
  placement_ = placement;
  expanded_ = collapsible;
  shown_ = true;
  shownFor_ = 0;
  engine::OverlayStack::Add(this);
}

void BannerStripOverlay::Hide() {
  shown_ = expanded_ = false;
  engine::OverlayStack::Remove(this);
}

void BannerStripOverlay::Update(double dt) {
  if (!shown_) return;
  shownFor_ += dt;
  if (expanded_ && AdScreen::Unattended() && shownFor_ >= kUnattendedCollapse) expanded_ = false;
  if (clickRequested_) {
    // Clearing the flag before calling the handler keeps one press from being reported twice.
    clickRequested_ = false;
    if (onClicked) onClicked();
  }
}

engine::Rect BannerStripOverlay::StripBox(engine::Vec2 screen) const {
  float h = g_stripHeight * OverlayPainter::UnitScale(screen);
  return {0, placement_ == BannerPlacement::Top ? 0 : screen.y - h, screen.x, h};
}

engine::Rect BannerStripOverlay::ExpandedBox(engine::Vec2 screen) const {
  // With a height of 100, a unit scale of 0.5 and a screen 800 pixels high, a bottom banner is 160
  // pixels tall and starts at y 640; the folded strip is 50 tall and starts at 750.
  float h = 3.2f * g_stripHeight * OverlayPainter::UnitScale(screen);
  return {0, placement_ == BannerPlacement::Top ? 0 : screen.y - h, screen.x, h};
}

engine::Rect BannerStripOverlay::CollapseButton(engine::Vec2 screen) const {
  engine::Rect box = ExpandedBox(screen);
  float u = OverlayPainter::UnitScale(screen);
  float w = 120 * u, h = 56 * u;
  // The button hangs outside the box, on the side facing the screen's middle, so OnPointer needs a
  // separate test for it.
  float y = placement_ == BannerPlacement::Top ? box.y + box.height : box.y - h;
  return {screen.x - w - 16 * u, y, w, h};
}

void BannerStripOverlay::Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) {
  OverlayPainter p(list, renderer, screen);
  const engine::Color ink{0.24f, 0.16f, 0.27f, 1};
  engine::Rect box = expanded_ ? ExpandedBox(screen) : StripBox(screen);
  p.Fill(box, {0.93f, 0.96f, 1, 1});
  p.Fill({box.x, placement_ == BannerPlacement::Top ? box.y + box.height - 3 : box.y, box.width, 3},
         {0.55f, 0.78f, 0.93f, 1});
  float cx = box.x + box.width / 2;
  if (expanded_) {
    p.Label("SAMPLE AD", {cx, box.y + box.height * 0.3f}, 44, ink);
    p.Label(label_, {cx, box.y + box.height * 0.6f}, 30, ink);
    engine::Rect b = CollapseButton(screen);
    p.Fill(b, {0.93f, 0.96f, 1, 1});
    p.Frame(b, 2, {0.55f, 0.78f, 0.93f, 1});
    p.Label("Hide", {b.x + b.width / 2, b.y + b.height / 2}, 26, ink);
  } else {
    p.Label("Ad  |  " + label_, {cx, box.y + box.height / 2}, 28, ink);
  }
}

bool BannerStripOverlay::OnPointer(bool down, bool /*up*/, engine::Vec2 position) {
  if (!shown_) return false;
  if (expanded_ && HitBox(CollapseButton(ScreenNow()), position)) {
    if (down) expanded_ = false;
    return true;
  }
  engine::Rect box = expanded_ ? ExpandedBox(ScreenNow()) : StripBox(ScreenNow());
  if (!HitBox(box, position)) return false;
  if (down) clickRequested_ = true;
  return true;
}

}  // namespace services
