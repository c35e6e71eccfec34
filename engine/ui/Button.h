#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A tap target: clicks when released over itself after a press that no drag took. While pressed
// it shrinks a little and darkens its graphic; when not interactable (itself or a canvas group
// above) it greys out and ignores input.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the graphic on the button's node
  Color pressedColor{0.85f, 0.85f, 0.85f, 1};
  Color disabledColor{0.8f, 0.8f, 0.8f, 0.6f};
  float pressedScale = 0.95f;
  Event<> onClick;

  void Configure(TemplateReader& reader) override;
  void Awake() override;
  void LateUpdate() override { ShowState(); }
  void OnDisable() override;
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // A click from the keyboard (or code): as a tap, only while interactable.
  void Click() {
    if (IsInteractable()) Clicked();
  }

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

 protected:
  virtual void Clicked() { onClick.Invoke(); }
  void ShowState();

 private:
  void Release();
  bool pressed_ = false;
};

}  // namespace engine
