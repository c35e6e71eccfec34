#pragma once
#include <functional>
#include <string>

#include "engine/platform/Overlay.h"
#include "services/ads/AdTypes.h"

namespace services {

// A sample banner: a strip at the top or bottom edge of the screen that never suspends the game.
// A collapsible banner opens expanded with a collapse button and folds into the strip.
class BannerStripOverlay : public engine::Overlay {
 public:
  // Strip height in canvas units; the game sets it to the height its screens leave free.
  static void SetStripHeight(float canvasUnits);
  static float StripHeight();

  std::function<void()> onClicked;

  BannerStripOverlay();
  ~BannerStripOverlay() override;

  void Show(std::string label, BannerPlacement placement, bool collapsible);
  void Hide();
  bool Expanded() const { return expanded_; }
  void Collapse() { expanded_ = false; }

  bool Visible() const override { return shown_; }
  bool SuspendsGame() const override { return false; }
  void Update(double unscaledSeconds) override;
  void Draw(engine::DrawList& list, engine::Renderer& renderer, engine::Vec2 screen) override;
  bool OnPointer(bool down, bool up, engine::Vec2 position) override;

  // y-down pixel boxes for a screen size.
  engine::Rect StripBox(engine::Vec2 screen) const;
  engine::Rect ExpandedBox(engine::Vec2 screen) const;
  engine::Rect CollapseButton(engine::Vec2 screen) const;

 private:
  std::string label_;
  BannerPlacement placement_ = BannerPlacement::Bottom;
  bool shown_ = false, expanded_ = false;
  bool clickRequested_ = false;
  double shownFor_ = 0;
};

}  // namespace services
