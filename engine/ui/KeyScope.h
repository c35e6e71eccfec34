#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Node;

// A screen, popup or overlay that takes the keyboard. Only the scope enabled last hears keys, so
// nothing under a popup or an overlay does. In it, Tab and Down (Shift+Tab and Up) move the focus
// over its visible, interactable buttons in tree order, shown by a ring; Return or Space clicks
// the focused button; Escape calls `onBack`. The screen's own keys come first (`onKey`).
//
// The focus is the event system's selected element, so a press anywhere takes it away.
class KeyScope : public Component {
 public:
  // True when the key was taken.
  std::function<bool(const KeyPress&)> onKey;
  std::function<void()> onBack;
  std::string ringSprite = "UI/Common/FocusRing";
  float ringSlice = 16;    // the ring picture's corners, kept at any size
  float ringPadding = 10;  // how far the ring stands out around the focused button

  void Configure(TemplateReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The scope that hears keys now, or none.
  static KeyScope* Top();
  // Shortcuts of the whole application (full screen, mute), asked before the scope.
  static inline std::function<bool(const KeyPress&)> appKeys;
  // While it answers true no scope hears keys (a cover over every screen); the shortcuts still work.
  static inline std::function<bool()> held;
  // Sends this frame's keys; none while a text field or an open list has the focus.
  static void Dispatch();
  // The scope on `node`, added when it has none.
  static KeyScope& On(Node& node);
  static void ResetAll();

  std::vector<Button*> Focusables() const;
  Button* Focused() const;
  void Focus(Button* button);
  // Moves by `step` buttons, wrapping; from no focus, forward starts at the first.
  void MoveFocus(int step);
  void HandleKey(const KeyPress& key);
  Node* Ring() const { return ring_.Get(); }

 private:
  void PlaceRing();
  Ref<Node> ring_;
};

}  // namespace engine
