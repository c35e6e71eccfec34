#include "services/ads/FullScreenAdOverlay.h"

#include <cmath>

#include "services/ads/AdScreen.h"
#include "services/ads/OverlayPainter.h"

namespace services {

FullScreenAdOverlay::FullScreenAdOverlay() = default;

FullScreenAdOverlay::~FullScreenAdOverlay() { engine::OverlayStack::Remove(this); }

void FullScreenAdOverlay::Open(Content content) {
  content_ = std::move(content);
  remaining_ = content_.seconds > 0 ? content_.seconds : 0;
  showing_ = true;
  // Flags left over from an earlier ad would close this one, click it or withhold its reward.
  paid_ = closeRequested_ = clickRequested_ = false;
  engine::OverlayStack::Add(this);
  AdScreen::Opened();
}

void FullScreenAdOverlay::RequestClose() {
  if (CloseAvailable()) closeRequested_ = true;
}

void FullScreenAdOverlay::Update(double dt) {
  if (!showing_) return;
  if (clickRequested_) {
    clickRequested_ = false;
    if (onClicked) onClicked();
  }
  if (remaining_ > 0) {
    remaining_ -= dt;
    if (remaining_ <= 0) {
      remaining_ = 0;
      // The reward is handled before the close request, so a close asked for in the frame the
      // countdown ends still pays out.
      if (content_.rewarded && !paid_) {
        paid_ = true;
        if (onRewarded) onRewarded();
      }
      if (AdScreen::Unattended()) closeRequested_ = true;
    }
  }
  if (closeRequested_) Finish();
}

void FullScreenAdOverlay::Finish() {
  showing_ = false;
  closeRequested_ = false;
  engine::OverlayStack::Remove(this);
  AdScreen::Closing();
  // Nothing here or in Update touches the overlay after this call, so the handler may open the
  // next ad on it at once.
  if (onClosed) onClosed();
}

engine::Rect FullScreenAdOverlay::CloseBox(engine::Vec2 screen) {
  float u = OverlayPainter::UnitScale(screen);
  float s = 96 * u;
  // At scale 0.5 on a screen 450 pixels wide the box is 48 pixels square at x 390, y 12.
  return {screen.x - s - 24 * u, 24 * u, s, s};
}

engine::Rect FullScreenAdOverlay::CardBox(engine::Vec2 screen) {
  float u = OverlayPainter::UnitScale(screen);
  float w = 600 * u, h = 760 * u;
  return {(screen.x - w) / 2, (screen.y - h) / 2 + 40 * u, w, h};
}

void FullScreenAdOverlay::Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) {
  OverlayPainter p(list, renderer, screen);
  const engine::Color ink{0.24f, 0.16f, 0.27f, 1}, paper{1, 0.97f, 0.94f, 1};
  const engine::Color accent =
      content_.rewarded ? engine::Color{0.98f, 0.72f, 0.27f, 1} : engine::Color{0.55f, 0.78f, 0.93f, 1};
  p.Fill({0, 0, screen.x, screen.y}, {0.11f, 0.09f, 0.14f, 1});
  engine::Rect card = CardBox(screen);
  p.Fill(card, paper);
  p.Fill({card.x, card.y, card.width, p.Units(150)}, accent);
  p.Label("SAMPLE AD", {card.x + card.width / 2, card.y + p.Units(75)}, 52, ink);
  float cx = card.x + card.width / 2;
  p.Label(content_.format, {cx, card.y + p.Units(260)}, 46, ink);
  p.Label(content_.network.empty() ? "Local test network" : content_.network, {cx, card.y + p.Units(330)}, 30,
          {0.45f, 0.38f, 0.48f, 1});
  // Countdown ring: full at the start, empty when the ad may be closed.
  engine::Vec2 ring{cx, card.y + p.Units(520)};
  float fraction = content_.seconds > 0 ? static_cast<float>(remaining_ / content_.seconds) : 0;
  p.Disc(ring, p.Units(110), {0.9f, 0.86f, 0.9f, 1});
  p.Disc(ring, p.Units(110), accent, fraction);
  p.Disc(ring, p.Units(84), paper);
  std::string count = remaining_ > 0 ? std::to_string(static_cast<int>(std::ceil(remaining_))) : "0";
  p.Label(count, ring, 64, ink);
  std::string hint;
  if (content_.rewarded)
    hint = remaining_ > 0 ? "Reward in " + count + " s" : "Reward earned!";
  else
    hint = remaining_ > 0 ? "Ad closes in " + count + " s" : "Tap X to close";
  p.Label(hint, {cx, card.y + card.height - p.Units(80)}, 34, ink);
  if (CloseAvailable()) {
    engine::Rect close = CloseBox(screen);
    p.Disc({close.x + close.width / 2, close.y + close.height / 2}, close.width / 2, {1, 1, 1, 0.92f});
    p.Label("X", {close.x + close.width / 2, close.y + close.height / 2}, 48, ink);
  }
}

bool FullScreenAdOverlay::OnPointer(bool down, bool /*up*/, engine::Vec2 position) {
  if (!showing_) return false;
  // Acted on in the next update, never in the middle of event polling.
  if (down && HitBox(CloseBox(ScreenNow()), position))
    RequestClose();
  else if (down && HitBox(CardBox(ScreenNow()), position))
    clickRequested_ = true;
  return true;
}

}  // namespace services
