/*
 * Edits a line of UTF-8 held in text_, with caret_ and anchor_ as byte offsets that are equal when
 * nothing is selected. While the field is focused, Update passes typed text to Insert and key
 * presses to HandleKey, and their edits reach listeners through ReplaceText. LateUpdate then calls
 * ShowCaret, which copies the text with its composition to the text node and places the caret,
 * selection and ring. Activating and deactivating keep focused_, the platform's text input and the
 * event system's selection in step.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(InputField)

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Steps back one byte, then on past continuation bytes: in "aé" (one byte, then two) offset 3 goes
// to 1.
int PrevBoundary(const std::string& s, int i) {
  if (i <= 0) return 0;
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

int NextBoundary(const std::string& s, int i) {
  const int n = static_cast<int>(s.size());
  if (i >= n) return n;
  ++i;
  while (i < n && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// Limits an offset to the text, then moves it back to the start of the character it falls in:
// offset 2 in "aé" becomes 1. The size itself is a valid offset and is not read as a byte.
int ClampToBoundary(const std::string& s, int i) {
  i = std::clamp(i, 0, static_cast<int>(s.size()));
  while (i > 0 && i < static_cast<int>(s.size()) && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += !IsContinuation(c);
  return n;
}

}  // namespace

void InputField::Configure(TemplateReader& reader) {
  reader.Bind("textComponent", textComponent);
  reader.Bind("placeholder", placeholder);
  reader.Read("text", text_);
  std::string type;
  reader.Read("contentType", type);
  if (type == "IntegerNumber")
    contentType = ContentType::IntegerNumber;
  else if (type == "DecimalNumber")
    contentType = ContentType::DecimalNumber;
  reader.Read("characterLimit", characterLimit);
  reader.Read("caretColor", caretColor);
  reader.Read("selectionColor", selectionColor);
  reader.Read("caretWidth", caretWidth);
  reader.Read("interactable", interactable);
  reader.Read("ringSprite", ringSprite);
  reader.Read("ringSlice", ringSlice);
  reader.Read("ringPadding", ringPadding);
}

void InputField::Start() {
  if (textComponent) textComponent->wrap = false;  // one line
  SetTextWithoutNotify(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

// Judges the place as well as the character, so a minus sign stays first: with "-5", a digit at
// offset 0 is refused and one at offset 1 passes. Unfinished values such as "-" are let in, so
// code that parses the text must expect them.
bool InputField::Accepts(ContentType type, const std::string& current, int at, const std::string& c) {
  if (c.empty() || c == "\n" || c == "\r" || c == "\t") return false;
  if (type == ContentType::Standard) return true;
  if (c.size() != 1) return false;
  const char ch = c[0];
  if (ch >= '0' && ch <= '9') return !(at == 0 && !current.empty() && current[0] == '-');
  if (ch == '-') return at == 0 && (current.empty() || current[0] != '-');
  if (ch == '.' && type == ContentType::DecimalNumber) {
    return current.find('.') == std::string::npos && !(at == 0 && !current.empty() && current[0] == '-');
  }
  return false;
}

// text_ is set first because both offsets are clamped against the new text: caret 8 becomes 3 when
// the text is now "abc".
void InputField::SetTextWithoutNotify(const std::string& s) {
  text_ = s;
  caret_ = ClampToBoundary(text_, caret_);
  anchor_ = ClampToBoundary(text_, anchor_);
  if (textComponent) textComponent->text = DisplayText();
}

void InputField::SetText(const std::string& s) {
  if (s == text_) return;
  SetTextWithoutNotify(s);
  onValueChanged.Invoke(text_);
}

// Callers set caret_ and anchor_ for the new text beforehand, so a listener that reads them sees
// the finished edit. The text node is not touched here; ShowCaret updates it.
void InputField::ReplaceText(std::string s) {
  if (s == text_) return;
  text_ = std::move(s);
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!interactable) return;
  if (!focused_) {
    focused_ = true;
    blink_ = 0;
    Input::SetTextInputActive(true, ScreenRectOfField());
  }
  if (EventSystem::Selected() != this) EventSystem::SetSelected(this);
}

// focused_ is cleared first: dropping the selection can lead back here through OnDeselect, and
// that second call must return at once or onEndEdit would fire twice. ShowCaret hides the caret
// and ring without waiting for LateUpdate, and listeners are told last.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  anchor_ = caret_;
  Input::SetTextInputActive(false);
  if (EventSystem::Selected() == this) EventSystem::SetSelected(nullptr);
  ShowCaret();
  onEndEdit.Invoke(text_);
}

void InputField::SetSelection(int anchor, int caret) {
  anchor_ = ClampToBoundary(text_, anchor);
  caret_ = ClampToBoundary(text_, caret);
  blink_ = 0;
}

std::string InputField::SelectedText() const {
  int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  return text_.substr(a, b - a);
}

std::string InputField::DisplayText() const {
  const std::string& composing = focused_ ? Input::CompositionString() : std::string();
  if (composing.empty()) return text_;
  return text_.substr(0, caret_) + composing + text_.substr(caret_);
}

void InputField::DeleteSelection() {
  int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  if (a == b) return;
  std::string s = text_;
  s.erase(a, b - a);
  caret_ = anchor_ = a;
  ReplaceText(std::move(s));
}

// The selection is cut from a copy first, so its characters no longer count against
// characterLimit. With a limit of 5 and "abc" in the field, pasting "defg" at the end gives
// "abcde". A refused character is skipped; reaching the limit ends the loop.
void InputField::Insert(const std::string& utf8) {
  // Each code point is checked on its own, so a paste keeps what the field allows.
  std::string s = text_;
  int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  s.erase(a, b - a);
  int at = a;
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
    std::string c = utf8.substr(i, len);
    i += len;
    if (characterLimit > 0 && CodePoints(s) >= characterLimit) break;
    if (!Accepts(contentType, s, at, c)) continue;
    s.insert(at, c);
    at += static_cast<int>(c.size());
  }
  caret_ = anchor_ = at;
  ReplaceText(std::move(s));
}

void InputField::HandleKey(const KeyPress& k) {
  const bool hasSelection = anchor_ != caret_;
  auto moveTo = [&](int to) {
    caret_ = to;
    if (!k.shift) anchor_ = caret_;
  };
  switch (k.key) {
    case Key::Backspace:
      if (!hasSelection) anchor_ = PrevBoundary(text_, caret_);
      DeleteSelection();
      break;
    case Key::Delete:
      if (!hasSelection) anchor_ = NextBoundary(text_, caret_);
      DeleteSelection();
      break;
    case Key::Left:
      // A plain arrow key closes a selection at its edge instead of moving one character: with
      // anchor 2 and caret 5, Left gives 2 and Right gives 5.
      if (hasSelection && !k.shift)
        moveTo(std::min(anchor_, caret_));
      else
        moveTo(PrevBoundary(text_, caret_));
      break;
    case Key::Right:
      if (hasSelection && !k.shift)
        moveTo(std::max(anchor_, caret_));
      else
        moveTo(NextBoundary(text_, caret_));
      break;
    case Key::Home:
    case Key::Up:
      moveTo(0);
      break;
    case Key::End:
    case Key::Down:
      moveTo(static_cast<int>(text_.size()));
      break;
    case Key::A:
      if (k.ctrl) SetSelection(0, static_cast<int>(text_.size()));
      break;
    case Key::C:
      if (k.ctrl && hasSelection) Input::SetClipboardText(SelectedText());
      break;
    case Key::X:
      if (k.ctrl && hasSelection) {
        Input::SetClipboardText(SelectedText());
        DeleteSelection();
      }
      break;
    case Key::V:
      if (k.ctrl) Insert(Input::ClipboardText());
      break;
    case Key::Return: {
      // Copied before the edit ends, because an onEndEdit listener may set another text; onSubmit
      // gets what stood there at Return.
      std::string submitted = text_;
      DeactivateInputField();
      onSubmit.Invoke(submitted);
      break;
    }
    case Key::Escape:
      DeactivateInputField();
      break;
    default:
      break;
  }
  blink_ = 0;
}

void InputField::Update() {
  if (!focused_) return;
  if (!Input::InputString().empty()) Insert(Input::InputString());
  for (const KeyPress& k : Input::KeysPressed()) {
    // Return, Escape or a listener can end the edit midway; the keys left in this frame are then
    // dropped.
    if (!focused_) break;
    HandleKey(k);
  }
  blink_ += Time::unscaledDeltaTime();
}

// Gives an x in the text node's local space; textComponent must be set. With a rectangle starting
// at -100, width 200, text width 80 and an AnchorX of 0.5, the text starts at -40, and a prefix 30
// wide ends at -10.
float InputField::OffsetOf(int byteIndex, const std::string& shown) const {
  Text* t = textComponent.Get();
  Rect r = t->node().LocalRect();
  const float full = t->MeasureWidth(shown);
  return r.x + (r.width - full) * AnchorX(t->alignment) + t->MeasureWidth(shown.substr(0, byteIndex));
}

// Measures the text up to each boundary and keeps the nearest, the earlier one on a tie. The end
// is tried before the loop breaks, so empty text gives 0.
int InputField::IndexAt(Vec2 screen) const {
  Text* t = textComponent.Get();
  auto* canvas = t ? t->node().GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return static_cast<int>(text_.size());
  Mat3 m = canvas->WorldToScreen() * t->node().LocalToWorld();
  Vec2 local = m.Inverse().Apply({screen.x, static_cast<float>(Screen::height()) - screen.y});
  int best = 0;
  float bestDistance = 1e30f;
  for (int i = 0;; i = NextBoundary(text_, i)) {
    float d = std::fabs(OffsetOf(i, text_) - local.x);
    if (d < bestDistance) bestDistance = d, best = i;
    if (i >= static_cast<int>(text_.size())) break;
  }
  return best;
}

void InputField::OnPointerDown(PointerEvent& e) {
  if (!interactable) return;
  ActivateInputField();
  int at = IndexAt(e.position);
  SetSelection(at, at);
}

void InputField::OnDrag(PointerEvent& e) {
  if (!focused_) return;
  caret_ = IndexAt(e.position);
  blink_ = 0;
}

// Converts from y up to y down: on a screen 720 high, corners at y 100 and 140 give a y of 580 and
// a height of 40.
Rect InputField::ScreenRectOfField() const {
  auto* canvas = node().GetComponentInParent<Canvas>();
  if (!canvas) return {};
  Mat3 m = canvas->WorldToScreen() * node().LocalToWorld();
  Rect r = node().LocalRect();
  Vec2 a = m.Apply(r.Min()), b = m.Apply(r.Max());
  float h = static_cast<float>(Screen::height());
  return {std::min(a.x, b.x), h - std::max(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void InputField::ShowRing() {
  if (!focused_ && !ring_) return;
  if (!ring_ && !ringTried_ && !ringSprite.empty()) {
    ringTried_ = true;
    if (auto sprite = Resources::LoadSprite(ringSprite)) {
      ring_ = Ref<Node>(Node::Create("FocusRing", GetNode()));
      auto* image = ring_->AddComponent<Image>();
      image->sprite = sprite;
      image->type = Image::Type::Sliced;
      image->sliceBorder = ringSlice;
      image->raycastTarget = false;
    }
  }
  if (!ring_) return;
  ring_->SetActive(focused_);
  if (!focused_) return;
  // With the anchors stretched over the field, the size delta is what the ring adds: padding 8
  // makes it 16 larger in each direction, 8 a side.
  ring_->SetAnchors({0, 0}, {1, 1});
  ring_->SetPivot({0.5f, 0.5f});
  ring_->SetAnchoredPosition({0, 0});
  ring_->SetSizeDelta({2 * ringPadding, 2 * ringPadding});
}

void InputField::ShowCaret() {
  ShowRing();
  Text* t = textComponent.Get();
  if (!t) return;
  // Makes an image on first use, as a child of the text node so that it slides with the text. It
  // is anchored to the left edge, hence the offsets below are taken from the rectangle's left.
  auto make = [&](Ref<Image>& ref, const char* name) {
    if (ref) return ref.Get();
    Node* n = Node::Create(name, &t->node());
    n->SetAnchors({0, 0}, {0, 1});
    n->SetPivot({0, 0.5f});
    auto* img = n->AddComponent<Image>();
    img->raycastTarget = false;
    ref = img;
    return img;
  };
  const std::string shown = DisplayText();
  if (t->text != shown) t->text = shown;
  if (placeholder) placeholder->node().SetActive(shown.empty());
  FollowCaret(shown);
  const bool showSelection = focused_ && anchor_ != caret_;
  // At a rate of 0.85 a cycle lasts about 1.18 seconds, with the caret on for the first half. Keys
  // and presses reset blink_ to 0, so the caret shows at once after them.
  const bool caretOn = focused_ && !showSelection && std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
  if (!caretOn && !showSelection && !caretImage_ && !selectionImage_) return;
  Image* caret = make(caretImage_, "Caret");
  Image* selection = make(selectionImage_, "Selection");
  const float lineHeight = std::min(t->node().LocalRect().height, t->fontSize * 1.2f);
  const float left = t->node().LocalRect().x;
  // The caret stands after the composition, where the next typed character goes.
  const int composed = static_cast<int>(shown.size() - text_.size());
  const float caretX = OffsetOf(caret_ + composed, shown) - left;
  caret->color = caretColor;
  caret->node().SetActive(caretOn);
  caret->node().SetSizeDelta({caretWidth, lineHeight - t->node().LocalRect().height});
  caret->node().SetAnchoredPosition({caretX - caretWidth / 2, 0});
  selection->node().SetActive(showSelection);
  if (showSelection) {
    float a = OffsetOf(std::min(anchor_, caret_), shown) - left, b = OffsetOf(std::max(anchor_, caret_), shown) - left;
    selection->color = selectionColor;
    selection->node().SetSizeDelta({b - a, lineHeight - t->node().LocalRect().height});
    selection->node().SetAnchoredPosition({a, 0});
  }
}

void InputField::FollowCaret(const std::string& shown) {
  // Left-aligned text wider than its box slides so the caret stays in view (the template's mask
  // around the text hides the rest).
  Text* t = textComponent.Get();
  Node& n = t->node();
  // Taken before the first slide; read later, it would include the slide and the text would drift.
  if (!homeKnown_) {
    home_ = n.AnchoredPosition();
    homeKnown_ = true;
  }
  const float box = n.LocalRect().width, full = t->MeasureWidth(shown);
  if (AnchorX(t->alignment) != 0 || full <= box) {
    scroll_ = 0;
  } else {
    const int composed = static_cast<int>(shown.size() - text_.size());
    const float x = t->MeasureWidth(shown.substr(0, caret_ + composed));
    // Slides just far enough: with a box of 100, text of 250, caret width 3 and the caret at 180,
    // scroll_ goes from 0 to 83. The clamp's upper bound, here 153, pulls the text back after a
    // deletion.
    if (x < scroll_) scroll_ = x;
    if (x > scroll_ + box - caretWidth) scroll_ = x - box + caretWidth;
    scroll_ = std::clamp(scroll_, 0.0f, full - box + caretWidth);
  }
  Vec2 want{home_.x - scroll_, home_.y};
  if (n.AnchoredPosition() != want) n.SetAnchoredPosition(want);
}

void InputField::LateUpdate() { ShowCaret(); }

}  // namespace engine
