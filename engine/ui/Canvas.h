#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Scales the canvas from a reference resolution: match 0 follows the width, 1 the height, between
// them a blend in log space.
class CanvasScaler : public Component {
 public:
  // The match for a screen of this size: height (1) up to `maxRatio` of height to width, width
  // (0) on taller screens, so tall phones keep the full reference width.
  static float MatchForScreen(Vec2 screenPixels, float maxRatio = 1.7f);
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0;
  void Configure(TemplateReader& reader) override;
  float ScaleFactor(Vec2 screen) const;
};

// The root of a user-interface tree. Its rectangle is the canvas (canvas units); it sits in front
// of its world camera so that one world unit is 100 canvas units with the origin at its centre.
class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;
  int sortingOrder = 0;
  // Laid out once, for the first screen size (a phone in portrait never changes shape); later
  // screen sizes scale the whole canvas uniformly and centred, leaving bars where it falls short.
  bool fixedLayout = false;

  void Configure(TemplateReader& reader) override;
  void Awake() override { Layout(); }
  // Layouts follow the frame's changes before anything reads them (ray casts, the draw).
  void LateUpdate() override { UpdateLayout(); }

  // Follows the screen size and the scaler; also sets the camera's view to the canvas height.
  void Layout();
  // Layout, then the layout groups and fitters of the tree, but only when the layout revision
  // moved since they last ran: an unchanged frame costs a few compares. The late update and the
  // draw both call it, so a change made between them is laid out before it is drawn.
  void UpdateLayout();
  Vec2 CanvasSize() const { return size_; }
  // World point to screen pixel (origin top left, y down), through the world camera.
  Mat3 WorldToScreen() const;
  // Screen pixels per canvas unit.
  float ScaleFactor() const { return scaleFactor_; }
  // The canvas's area on the screen (pixels, y down, x and y its top-left corner); smaller than
  // the screen only when a fixed layout leaves bars.
  Rect ScreenRect() const;
  bool Letterboxed() const;

  // Active canvases, by sorting order then tree order.
  static std::vector<Canvas*> All();

  static constexpr float kUnitsPerWorldUnit = 100.0f;

 private:
  Vec2 size_{720, 1280};
  float scaleFactor_ = 1;
  Vec2 layoutScreen_{};                      // the screen size a fixed layout was made for; zero until the first layout
  uint64_t laidOutRevision_ = ~uint64_t{0};  // the layout revision the tree was last rebuilt at
};

}  // namespace engine
