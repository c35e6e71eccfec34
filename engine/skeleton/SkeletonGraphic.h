#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonData;

// A skeletal figure on the canvas: owns one Skeleton and its AnimationState over shared data and
// draws each slot's attachment, in slot order, at the node's transform (skeleton units are canvas
// units, origin at the node's pivot, y up). Animation advances in the world's animation phase
// (after tweens, before LateUpdate) by game time, so a time scale of 0 stops it. A ray cast hits
// the union of the drawn attachment quads.
//
// Template properties: "skeleton" (resource path), "skin", "animation" (set on track 0), "loop"
// (default true), "timeScale" (default 1), plus Graphic's "color" and "raycastTarget".
class SkeletonGraphic : public Graphic {
 public:
  ~SkeletonGraphic() override;

  void Configure(TemplateReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawContext& ctx) override;
  bool HitTest(const Mat3& worldToScreen, Vec2 screenYDown) const override;

  // Loads (or takes from the cache) the data at a resource path and makes a fresh figure in its
  // setup pose. False, with a warning, when it cannot be loaded; the old figure stays.
  bool Load(const std::string& resourcePath);
  void SetData(std::shared_ptr<const SkeletonData> data);

  // None until data is set.
  Skeleton* skeleton() { return skeleton_.get(); }
  const Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }
  const SkeletonData* data() const;

  // Advances the animation by dt game seconds and poses the figure (what the animation phase does
  // every frame); Step(0) poses it without advancing.
  void Step(float dt);
  // Steps every active figure; registered once per world in its animation phase.
  static void StepAll(float dt);

 private:
  static void EnsureStepping();

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
