#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CanvasGroup;

// A tap target: clicks when released over itself after a press that no drag took. While pressed
// it shrinks a little and darkens its graphic; when not interactable (itself or a canvas group
// above) it greys out and ignores input. The look follows changes: a frame where none of
// `interactable`, the press or the canvas groups above changed costs a few compares.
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
  void LateUpdate() override;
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
  // Whether every canvas group above lets the button be used; the groups are looked up again
  // only when the tree changed.
  bool GroupsAllow();
  bool pressed_ = false;
  std::vector<Ref<CanvasGroup>> groups_;
  uint64_t groupsRevision_ = ~uint64_t{0};
};

}  // namespace engine
