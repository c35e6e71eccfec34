/*
 * Runs a modal card with two buttons. Open puts it on the overlay stack, a press or a call to
 * Answer only records the choice, and the next Update takes the card down and reports through
 * onAnswer. Drawing and hit testing share the same box functions, so layout changes reach both.
 */
#include "services/consent/ConsentFormOverlay.h"

#include "services/ads/OverlayPainter.h"

namespace services {
namespace {
engine::Rect Card(engine::Vec2 screen) {
  float u = OverlayPainter::UnitScale(screen);
  float w = 620 * u, h = 860 * u;
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}
}  // namespace

ConsentFormOverlay::ConsentFormOverlay() = default;
// The stack was handed a raw pointer, so it must be dropped before the object dies.
ConsentFormOverlay::~ConsentFormOverlay() { engine::OverlayStack::Remove(this); }

void ConsentFormOverlay::Open() {
  showing_ = true;
  // Reopening before the next Update discards an answer still waiting.
  pending_ = -1;
  engine::OverlayStack::Add(this);
}

void ConsentFormOverlay::Answer(bool consented) {
  if (showing_) pending_ = consented ? 1 : 0;
}

void ConsentFormOverlay::Update(double) {
  // Negative means no answer yet; 0 is a refusal and must still go through.
  if (!showing_ || pending_ < 0) return;
  bool consented = pending_ == 1;
  // State is reset before the callback, so a handler may call Open again without its new form
  // being cleared here.
  showing_ = false;
  pending_ = -1;
  engine::OverlayStack::Remove(this);
  if (onAnswer) onAnswer(consented);
}

engine::Rect ConsentFormOverlay::ConsentButton(engine::Vec2 screen) {
  engine::Rect c = Card(screen);
  float u = OverlayPainter::UnitScale(screen);
  // On a 720 x 1280 screen the card spans y 210 to 1070, so this button covers 810 to 906 and the
  // decline button 930 to 1026.
  return {c.x + 50 * u, c.y + c.height - 260 * u, c.width - 100 * u, 96 * u};
}

engine::Rect ConsentFormOverlay::DeclineButton(engine::Vec2 screen) {
  engine::Rect c = Card(screen);
  float u = OverlayPainter::UnitScale(screen);
  return {c.x + 50 * u, c.y + c.height - 140 * u, c.width - 100 * u, 96 * u};
}

void ConsentFormOverlay::Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) {
  OverlayPainter p(list, renderer, screen);
  const engine::Color ink{0.24f, 0.16f, 0.27f, 1};
  p.Fill({0, 0, screen.x, screen.y}, {0.1f, 0.08f, 0.12f, 0.72f});
  engine::Rect c = Card(screen);
  p.Fill(c, {1, 1, 1, 1});
  float cx = c.x + c.width / 2;
  p.Label("Pomelle asks for your consent", {cx, c.y + p.Units(90)}, 40, ink, c.width - p.Units(80));
  p.Label(
      "We and our partners use data from your device to show ads and to measure how they do. "
      "You can give or refuse consent; the game works either way.",
      {cx, c.y + p.Units(300)}, 30, {0.35f, 0.3f, 0.38f, 1}, c.width - p.Units(100));
  p.Label("Local test form", {cx, c.y + p.Units(470)}, 24, {0.55f, 0.5f, 0.58f, 1});
  engine::Rect yes = ConsentButton(screen), no = DeclineButton(screen);
  p.Fill(yes, {0.36f, 0.5f, 0.86f, 1});
  p.Label("Consent", {yes.x + yes.width / 2, yes.y + yes.height / 2}, 34, {1, 1, 1, 1});
  p.Fill(no, {1, 1, 1, 1});
  p.Frame(no, p.Units(3), {0.36f, 0.5f, 0.86f, 1});
  p.Label("Do not consent", {no.x + no.width / 2, no.y + no.height / 2}, 34, {0.36f, 0.5f, 0.86f, 1});
}

bool ConsentFormOverlay::OnPointer(bool down, bool, engine::Vec2 position) {
  if (!showing_) return false;
  if (down && HitBox(ConsentButton(ScreenNow()), position))
    Answer(true);
  else if (down && HitBox(DeclineButton(ScreenNow()), position))
    Answer(false);
  return true;  // the form is modal
}

}  // namespace services
