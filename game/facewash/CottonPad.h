#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Node;
}  // namespace engine
class PrinceDrama;

// The draggable cotton pad of the face-wash. Its image is transparent at rest (the table shows
// the pads) and shows while held. Reaching the wash point starts the wash, which finishes half
// a second later even if the finger has lifted; only the first contact counts.
//
// Template properties: "_princeDrama", "_washPoint" (bindings; the scene sets them when it
// builds its content).
class CottonPad : public engine::Component, public engine::PointerHandler {
 public:
  // World units in the x-y plane; 50 canvas units.
  static constexpr float kWashDistance = 0.5f;
  static constexpr float kWashDelay = 0.5f;
  static constexpr float kFadeTime = 0.01f;

  engine::Ref<PrinceDrama> _princeDrama;
  engine::Ref<engine::Node> _washPoint;

  void Configure(engine::TemplateReader& reader) override;
  void Start() override;

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnPointerUp(engine::PointerEvent& e) override;

  bool IsDone() const { return _isDone; }
  engine::Vec3 DefaultPos() const { return _defaultPos; }

 private:
  void SnapBack();
  engine::Routine FinishWash();

  engine::Vec3 _defaultPos{};
  engine::Ref<engine::Image> _img;
  bool _isDone = false;
  bool started_ = false;
};
