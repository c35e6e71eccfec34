#pragma once
#include <functional>

#include "engine/platform/Overlay.h"

namespace services {

// The consent form: a card above the game with a consent and a decline button. It suspends the
// game's frames while it shows, as the real form covers the app.
class ConsentFormOverlay : public engine::Overlay {
 public:
  std::function<void(bool consented)> onAnswer;

  ConsentFormOverlay();
  ~ConsentFormOverlay() override;

  void Open();
  // As a tap on one of the buttons.
  void Answer(bool consented);

  bool Visible() const override { return showing_; }
  void Update(double unscaledSeconds) override;
  void Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) override;
  bool OnPointer(bool down, bool up, engine::Vec2 position) override;

  // y-down pixel boxes for a screen size.
  static engine::Rect ConsentButton(engine::Vec2 screen);
  static engine::Rect DeclineButton(engine::Vec2 screen);

 private:
  bool showing_ = false;
  int pending_ = -1;  // the answer, acted on in the next update
};

}  // namespace services
