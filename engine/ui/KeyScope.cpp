/*
 * Keeps a shared stack of enabled scopes and routes the frame's keys to the last one still active.
 * Dispatch offers a key to appKeys, then checks held, then calls the top scope's HandleKey, which
 * asks onKey before it moves the focus, clicks or calls onBack. The focus is not stored here:
 * Focused reads the event system's selection and accepts a button inside this scope's node. Focus
 * and LateUpdate both end in PlaceRing, which makes the ring match that selection.
 */
#include "engine/ui/KeyScope.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(KeyScope)

namespace {

// In the order they were enabled; the last one hears keys.
std::vector<Ref<KeyScope>>& Stack() {
  static std::vector<Ref<KeyScope>> stack;
  return stack;
}

// Walks parent before children, which gives the focus order. An early return skips the whole
// subtree: a nested enabled scope keeps its buttons to itself, and a canvas group closed to input
// shuts out those under it.
void Collect(Node& node, const KeyScope& scope, const Node* ring, std::vector<Button*>& out) {
  if (!node.ActiveInHierarchy() || node.DestroyPending() || &node == ring) return;
  if (auto* other = node.GetComponent<KeyScope>(); other && other != &scope && other->Enabled()) return;
  if (auto* g = node.GetComponent<CanvasGroup>(); g && g->Enabled() && (!g->blocksRaycasts || !g->interactable)) return;
  if (auto* b = node.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
  for (auto& child : node.Children()) Collect(*child, scope, ring, out);
}

bool Within(const Node* node, const Node* root) {
  for (; node; node = node->Parent())
    if (node == root) return true;
  return false;
}

}  // namespace

void KeyScope::Configure(TemplateReader& reader) {
  reader.Read("ringSprite", ringSprite);
  reader.Read("ringSlice", ringSlice);
  reader.Read("ringPadding", ringPadding);
}

void KeyScope::OnEnable() {
  auto& s = Stack();
  // Removing an older entry first keeps a scope in the stack once and puts a re-enabled one on
  // top; emptied references go at the same time.
  s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<KeyScope>& r) { return !r || r.Get() == this; }),
          s.end());
  s.emplace_back(this);
}

void KeyScope::OnDisable() {
  auto& s = Stack();
  s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<KeyScope>& r) { return !r || r.Get() == this; }),
          s.end());
  if (Focused()) EventSystem::SetSelected(nullptr);
  if (ring_) ring_->SetActive(false);
}

KeyScope* KeyScope::Top() {
  // A popped entry comes back through OnEnable, so a scope dropped here must be enabled anew to
  // hear keys again.
  auto& s = Stack();
  while (!s.empty() && (!s.back() || !s.back()->IsActiveAndEnabled())) s.pop_back();
  return s.empty() ? nullptr : s.back().Get();
}

void KeyScope::ResetAll() { Stack().clear(); }

KeyScope& KeyScope::On(Node& node) {
  if (auto* scope = node.GetComponent<KeyScope>()) return *scope;
  return *node.AddComponent<KeyScope>();
}

void KeyScope::Dispatch() {
  const auto keys = Input::KeysPressed();  // a handler may open or close a scope
  if (keys.empty()) return;
  // A selected element that takes keys itself, such as a focused InputField, keeps the frame's
  // keys from appKeys too.
  if (auto* h = dynamic_cast<PointerHandler*>(EventSystem::Selected()); h && h->TakesKeys()) return;
  for (const KeyPress& k : keys) {
    if (appKeys && appKeys(k)) continue;
    if (held && held()) continue;
    // Looked up again for each key, so when one key opens a popup the next goes to that popup.
    if (KeyScope* top = Top()) top->HandleKey(k);
  }
}

void KeyScope::HandleKey(const KeyPress& k) {
  if (onKey && onKey(k)) return;
  switch (k.key) {
    case Key::Tab:
      MoveFocus(k.shift ? -1 : 1);
      break;
    case Key::Down:
      MoveFocus(1);
      break;
    case Key::Up:
      MoveFocus(-1);
      break;
    case Key::Return:
    case Key::Space:
      if (Button* b = Focused()) b->Click();
      break;
    case Key::Escape:
      if (onBack) onBack();
      break;
    default:
      break;
  }
}

std::vector<Button*> KeyScope::Focusables() const {
  std::vector<Button*> out;
  Collect(node(), *this, ring_.Get(), out);
  return out;
}

Button* KeyScope::Focused() const {
  auto* b = dynamic_cast<Button*>(EventSystem::Selected());
  return b && Within(b->GetNode(), GetNode()) ? b : nullptr;
}

void KeyScope::Focus(Button* button) {
  EventSystem::SetSelected(button);
  if (button) {
    if (auto* scroll = button->node().GetComponentInParent<ScrollRect>()) scroll->ScrollIntoView(button->node());
  }
  PlaceRing();
}

void KeyScope::MoveFocus(int step) {
  const auto all = Focusables();
  if (all.empty()) return Focus(nullptr);
  const auto n = static_cast<int>(all.size());
  const auto at = std::find(all.begin(), all.end(), Focused());
  // With no focus in the list, -1 going forward lands on the first button and 0 going back on the
  // last. Adding n after % keeps the index from being negative: with 3 buttons, 0 - 1 gives (-1 +
  // 3) % 3 = 2.
  int i = at == all.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - all.begin());
  i = ((i + step) % n + n) % n;
  Focus(all[static_cast<size_t>(i)]);
}

void KeyScope::LateUpdate() { PlaceRing(); }

// The ring is a child of the focused button, so it moves, scrolls and clips with it.
void KeyScope::PlaceRing() {
  Button* target = Focused();
  // A button hidden or disabled while focused loses the focus here, so a later Return finds
  // nothing to click.
  if (target && (!target->GetNode()->ActiveInHierarchy() || !target->IsInteractable())) {
    EventSystem::SetSelected(nullptr);
    target = nullptr;
  }
  if (!target) {
    if (ring_) ring_->SetActive(false);
    return;
  }
  if (!ring_) {
    ring_ = Ref<Node>(Node::Create("FocusRing", target->GetNode()));
    auto* image = ring_->AddComponent<Image>();
    image->sprite = Resources::LoadSprite(ringSprite);
    image->type = Image::Type::Sliced;
    image->sliceBorder = ringSlice;
    image->raycastTarget = false;
  }
  if (ring_->Parent() != target->GetNode()) ring_->SetParent(target->GetNode(), false);
  ring_->SetAnchors({0, 0}, {1, 1});
  ring_->SetPivot({0.5f, 0.5f});
  ring_->SetAnchoredPosition({0, 0});
  ring_->SetSizeDelta({2 * ringPadding, 2 * ringPadding});
  ring_->SetLocalScale({1, 1, 1});
  ring_->SetLocalRotation(0);
  ring_->SetAsLastSibling();
  ring_->SetActive(true);
}

}  // namespace engine
