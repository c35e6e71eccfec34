#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Node;
class Template;
class Text;
class ScrollRect;

// A button that shows the chosen option and, when clicked, opens a list of every option under
// itself (above, when there is no room below), on top of the canvas. A click outside the list
// closes it. A long list scrolls (wheel or drag) and opens scrolled to the chosen option.
// Keyboard while focused: up and down choose the previous or next option; Return or Space opens
// the list, where up, down, page up, page down, Home and End move the highlight, Return or Space
// take it and Escape closes.
//
// Template properties: "captionText" (node path of the Text that shows the value), "options"
// (texts), "value", "listTemplate" (a template whose root carries a ScrollRect bound to its
// content), "itemTemplate" (a template with a "Label" Text and optional "Check" and "Highlight"
// children), "itemHeight", "visibleItems", "interactable".
class Dropdown : public Component, public PointerHandler {
 public:
  Ref<Text> captionText;
  std::vector<std::string> options;
  std::shared_ptr<Template> listTemplate;
  std::shared_ptr<Template> itemTemplate;
  float itemHeight = 64;  // canvas units
  int visibleItems = 6;   // rows shown before the list scrolls
  bool interactable = true;
  Event<int> onValueChanged;

  void Configure(TemplateReader& reader) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  int value() const { return value_; }
  // Clamped into the options; tells onValueChanged when the value changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  int Highlighted() const { return highlight_; }
  // The open list's node (for tests and looks), or none.
  Node* List() const { return list_.Get(); }

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;
  bool TakesKeys() const override { return true; }

 private:
  void Choose(int index);
  void MoveHighlight(int to);
  void ShowHighlight();
  void ScrollToHighlight();
  void HighlightUnderPointer();
  int value_ = 0;
  int highlight_ = -1;
  Ref<Node> list_, blocker_, content_;
  Ref<ScrollRect> scroll_;
  std::vector<Ref<Node>> items_;
  Vec2 lastPointer_{-1, -1};
};

}  // namespace engine
