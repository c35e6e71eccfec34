#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;
class Node;
class Text;

// A one-line text field. A press focuses it and puts the caret at the pointer; a drag selects.
// While focused it takes the platform's text input (UTF-8, with an input method's composition
// shown at the caret until committed), Backspace and Delete, Left and Right (with Shift to
// select), Home and End, Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V. Return submits and ends the edit;
// Escape and a press elsewhere end it. The caret and selection are drawn on the text's node;
// while focused the field wears the keyboard's focus ring, so it reads as the one being typed in.
//
// Template properties: "textComponent", "placeholder" (node paths), "text", "contentType"
// ("Standard", "IntegerNumber", "DecimalNumber"), "characterLimit" (code points, 0 = none),
// "caretColor", "selectionColor", "caretWidth", "interactable", "ringSprite", "ringSlice",
// "ringPadding".
class InputField : public Component, public PointerHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the field is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  Color caretColor{0.29f, 0.23f, 0.32f, 1};
  Color selectionColor{0.6f, 0.82f, 0.96f, 0.55f};
  float caretWidth = 3;
  float caretBlinkRate = 0.85f;  // blinks a second
  bool interactable = true;
  std::string ringSprite = "UI/Common/FocusRing";  // none: no ring
  float ringSlice = 16;                            // the ring picture's corners, kept at any size
  float ringPadding = 8;                           // how far the ring stands out around the field
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSubmit;

  void Configure(TemplateReader& reader) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  const std::string& text() const { return text_; }
  // Sets the text as given (a program's value is not filtered), keeps the caret inside it.
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);

  bool IsFocused() const { return focused_; }
  Node* Ring() const { return ring_.Get(); }
  void ActivateInputField();
  void DeactivateInputField();
  // Byte offsets into text(), always on code point boundaries.
  int caretPosition() const { return caret_; }
  int selectionAnchor() const { return anchor_; }
  void SetSelection(int anchor, int caret);
  std::string SelectedText() const;
  // The text drawn: the field's text with any composition at the caret.
  std::string DisplayText() const;
  // Whether the content type lets `c` (one code point) in at byte offset `at` of `current`.
  static bool Accepts(ContentType type, const std::string& current, int at, const std::string& c);

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(PointerEvent& e) override;
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent& e) override;
  void OnDeselect() override { DeactivateInputField(); }
  bool TakesKeys() const override { return true; }

 private:
  void Insert(const std::string& utf8);
  void DeleteSelection();
  void ReplaceText(std::string s);
  void HandleKey(const KeyPress& k);
  int IndexAt(Vec2 screen) const;
  float OffsetOf(int byteIndex, const std::string& shown) const;
  void ShowCaret();
  void ShowRing();
  void FollowCaret(const std::string& shown);
  Rect ScreenRectOfField() const;

  std::string text_;
  int caret_ = 0, anchor_ = 0;
  bool focused_ = false;
  float blink_ = 0;
  float scroll_ = 0;  // how far long text has slid left
  Vec2 home_;         // the text node's own position
  bool homeKnown_ = false;
  Ref<Image> caretImage_, selectionImage_;
  Ref<Node> ring_;
  bool ringTried_ = false;  // a missing picture is reported once, not every frame
};

}  // namespace engine
