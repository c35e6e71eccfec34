#pragma once
#include <functional>
#include <string>

#include "engine/platform/Overlay.h"

namespace services {

// A full-screen sample ad above everything: a labelled card, a countdown ring, then a close
// button. A rewarded ad can be closed at any time but pays out only when its countdown completes.
// Unattended (headless) it closes itself when the countdown ends, after paying out.
class FullScreenAdOverlay : public engine::Overlay {
 public:
  struct Content {
    std::string format;   // "Interstitial", "Rewarded video", "App open"
    std::string network;  // shown on the card
    double seconds = 5;
    bool rewarded = false;
  };
  std::function<void()> onRewarded;
  std::function<void()> onClicked;
  // After focus and resume have been given back.
  std::function<void()> onClosed;

  FullScreenAdOverlay();
  ~FullScreenAdOverlay() override;

  void Open(Content content);
  bool Showing() const { return showing_; }
  double Remaining() const { return remaining_; }
  bool CloseAvailable() const { return showing_ && (content_.rewarded || remaining_ <= 0); }
  // As the close button does; ignored while no close is offered.
  void RequestClose();

  bool Visible() const override { return showing_; }
  bool CoversScreen() const override { return showing_; }  // its backdrop is opaque
  void Update(double unscaledSeconds) override;
  void Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) override;
  bool OnPointer(bool down, bool up, engine::Vec2 position) override;

  // y-down pixel boxes for a screen size (the pointer test and the tests use them).
  static engine::Rect CloseBox(engine::Vec2 screen);
  static engine::Rect CardBox(engine::Vec2 screen);

 private:
  void Finish();

  Content content_;
  bool showing_ = false;
  bool paid_ = false;
  bool closeRequested_ = false;
  bool clickRequested_ = false;
  double remaining_ = 0;
};

}  // namespace services
