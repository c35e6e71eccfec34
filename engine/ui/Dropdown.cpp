/*
 * Keeps a chosen index into a list of texts and offers the options in a popup that is built on
 * opening and destroyed on closing. Show puts an invisible blocker and then the list under the
 * outermost canvas, so the list lies in front and a click elsewhere lands on the blocker. A click
 * on a row, or Return or Space on the highlight, ends in Choose, which closes the list and sets
 * the value. The list_ reference doubles as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Dropdown)

namespace {

// The outermost canvas above a node: the list belongs on top of everything in it.
Node* RootCanvasNode(Node& from) {
  Node* found = nullptr;
  for (Node* n = &from; n; n = n->Parent()) {
    if (n->GetComponent<Canvas>()) found = n;
  }
  return found;
}

}  // namespace

void Dropdown::Configure(TemplateReader& reader) {
  reader.Bind("captionText", captionText);
  reader.Read("options", options);
  reader.Read("value", value_);
  reader.Read("listTemplate", listTemplate);
  reader.Read("itemTemplate", itemTemplate);
  reader.Read("itemHeight", itemHeight);
  reader.Read("visibleItems", visibleItems);
  reader.Read("interactable", interactable);
}

void Dropdown::Start() {
  if (!listTemplate) listTemplate = Resources::LoadTemplate("UI/Common/DropdownList");
  if (!itemTemplate) itemTemplate = Resources::LoadTemplate("UI/Common/DropdownItem");
  // Configure stored the value as read; this clamps it and fills the caption without firing
  // onValueChanged.
  SetValueWithoutNotify(value_);
}

void Dropdown::OnDisable() { Hide(); }
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::SetValueWithoutNotify(int v) {
  // With 3 options, -1 becomes 0 and 7 becomes 2. The empty case is split off because clamp is
  // undefined when its upper bound, here -1, lies below the lower one.
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int before = value_;
  SetValueWithoutNotify(v);
  // Compares after clamping, so a step past the end, such as Up on the first option, fires
  // nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  // The list closes first because its rows hold indices into the options about to go.
  Hide();
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // The options are public and can shrink after value_ was clamped; the caption is then blank.
  captionText->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerDown(PointerEvent&) {
  if (interactable) EventSystem::SetSelected(this);
}

void Dropdown::OnPointerClick(PointerEvent&) {
  if (!interactable) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty() || !IsActiveAndEnabled()) return;
  Node* canvas = RootCanvasNode(node());
  if (!canvas || !listTemplate || !itemTemplate) {
    Log::Warning("Dropdown ", node().Path(), ": no canvas or no list templates; the list cannot open");
    return;
  }
  // Everything outside the list catches the press that closes it.
  Node* blocker = Node::Create("Blocker", canvas);
  blocker->SetAnchors({0, 0}, {1, 1});
  blocker->SetSizeDelta({0, 0});
  auto* shade = blocker->AddComponent<Image>();
  // Fully transparent: the node is there to be clicked, not seen.
  shade->color = Color{0, 0, 0, 0};
  blocker->AddComponent<Button>()->onClick.Add([this] { Hide(); });
  blocker_ = blocker;

  Node* list = Instantiate(*listTemplate, canvas, false);
  auto* scroll = list ? list->GetComponent<ScrollRect>() : nullptr;
  if (!scroll || !scroll->content) {
    Log::Warning("Dropdown ", node().Path(), ": the list template has no ScrollRect with a content");
    if (list) DestroyImmediate(list);
    DestroyImmediate(blocker);
    return;
  }
  list_ = list;
  scroll_ = scroll;
  content_ = scroll->content;
  list->SetName("DropdownList");

  // Under the caption, as wide as it; above it when the canvas has no room below.
  const int count = static_cast<int>(options.size());
  // With rows of 64 and 6 visible, 10 options give a view 384 high and 3 options give 192. At
  // least one row counts, even if visibleItems is 0.
  const float viewHeight = std::min(count, std::max(1, visibleItems)) * itemHeight;
  Rect own = node().LocalRect();
  Rect view = content_->Parent() ? content_->Parent()->LocalRect() : Rect{};
  const float chrome = list->LocalRect().height - view.height;  // the list's rim around its view
  const float height = viewHeight + std::max(0.0f, chrome);
  // Both edge midpoints go through world space into the canvas's own space, where they can be
  // compared with its rectangle.
  Vec2 below = canvas->InverseTransformPoint(node().TransformPoint({own.x + own.width / 2, own.y}));
  Vec2 above = canvas->InverseTransformPoint(node().TransformPoint({own.x + own.width / 2, own.y + own.height}));
  Rect area = canvas->LocalRect();
  // Opens upward only if the list overflows below and fits above; if it fits neither way it stays
  // below. With a canvas from -540 to 540, a caption from -300 to -236 and a height of 384, below
  // would reach -684 and above only 148, so it goes up.
  bool up = below.y - height < area.y && above.y + height <= area.y + area.height;
  list->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is on the edge that touches the caption, so the list extends away from it.
  list->SetPivot({0.5f, up ? 0.0f : 1.0f});
  list->SetSizeDelta({own.width, height});
  Vec2 at = up ? above : below;
  // The anchors sit at the canvas centre, so the position is measured from there.
  list->SetAnchoredPosition({at.x - (area.x + area.width / 2), at.y - (area.y + area.height / 2)});

  // Hangs the content from the top edge of its parent. ScrollToHighlight relies on this when it
  // reads the content's y as the distance scrolled down.
  content_->SetAnchors({0, 1}, {1, 1});
  content_->SetPivot({0.5f, 1});
  content_->SetSizeDelta({0, count * itemHeight});
  content_->SetAnchoredPosition({0, 0});
  items_.clear();
  for (int i = 0; i < count; ++i) {
    Node* item = Instantiate(*itemTemplate, content_.Get(), false);
    if (!item) break;
    item->SetName("Item " + std::to_string(i));
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetSizeDelta({0, itemHeight});
    item->SetAnchoredPosition({0, -i * itemHeight});
    if (Node* label = item->Find("Label")) {
      if (auto* t = label->GetComponent<Text>()) t->text = options[i];
    }
    if (Node* check = item->Find("Check")) check->SetActive(i == value_);
    Button* button = item->GetComponent<Button>();
    if (!button) button = item->AddComponent<Button>();
    // The index is captured by value, so each row keeps its own after the loop moves on.
    button->onClick.Add([this, i] { Choose(i); });
    items_.emplace_back(item);
  }
  highlight_ = value_;
  ShowHighlight();
  ScrollToHighlight();
  // Stops a resting pointer from pulling the highlight off the chosen option as soon as the list
  // opens.
  lastPointer_ = Input::mousePosition();
  EventSystem::SetSelected(this);
}

void Dropdown::Hide() {
  // This can run from the onClick of a row or of the blocker, which are themselves among the nodes
  // being destroyed. Resetting the references makes IsExpanded false at once, and a second call
  // finds nothing to destroy.
  if (list_) Destroy(list_.Get());
  if (blocker_) Destroy(blocker_.Get());
  list_.Reset();
  blocker_.Reset();
  content_.Reset();
  scroll_.Reset();
  items_.clear();
  highlight_ = -1;
}

void Dropdown::Choose(int index) {
  // Closing comes first, so listeners of onValueChanged find the list already shut.
  Hide();
  SetValue(index);
  EventSystem::SetSelected(this);
}

void Dropdown::MoveHighlight(int to) {
  // Needs at least one option for a valid clamp range; Update checks that before calling.
  highlight_ = std::clamp(to, 0, static_cast<int>(options.size()) - 1);
  ShowHighlight();
  ScrollToHighlight();
}

void Dropdown::ShowHighlight() {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (!items_[i]) continue;
    if (Node* h = items_[i]->Find("Highlight")) h->SetActive(i == highlight_);
  }
}

void Dropdown::ScrollToHighlight() {
  if (!content_ || highlight_ < 0 || !content_->Parent()) return;
  const float view = content_->Parent()->LocalRect().height;
  float top = content_->AnchoredPosition().y;
  const float itemTop = highlight_ * itemHeight;
  // Scrolls no further than needed. With rows of 64, a view of 384 and top at 0, row 7 ends at
  // 512, so top becomes 128.
  if (itemTop < top)
    top = itemTop;
  else if (itemTop + itemHeight > top + view)
    top = itemTop + itemHeight - view;
  top = std::clamp(top, 0.0f, std::max(0.0f, options.size() * itemHeight - view));
  content_->SetAnchoredPosition({0, top});
}

void Dropdown::HighlightUnderPointer() {
  Vec2 p = Input::mousePosition();
  // A still pointer leaves a highlight set by the keys alone. A wheel turn counts as movement
  // because it can shift the rows under the pointer.
  if (p == lastPointer_ && Input::mouseScrollDelta() == Vec2{}) return;
  lastPointer_ = p;
  auto hits = EventSystem::RaycastAll(p);
  if (hits.empty() || !hits[0].node) return;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (items_[i] && (hits[0].node.Get() == items_[i].Get() || hits[0].node->IsChildOf(items_[i].Get()))) {
      if (i != highlight_) {
        // No ScrollToHighlight here: moving the content would slide another row under the pointer.
        highlight_ = i;
        ShowHighlight();
      }
      return;
    }
  }
}

void Dropdown::Update() {
  if (IsExpanded()) HighlightUnderPointer();
  if (EventSystem::Selected() != this || !interactable || options.empty()) return;
  const int last = static_cast<int>(options.size()) - 1;
  // One row less than the view, so a page step of 5 with 6 visible rows keeps one row in sight.
  const int page = std::max(1, visibleItems - 1);
  for (const KeyPress& k : Input::KeysPressed()) {
    // Tested anew for each key, so Return and then Down within one frame open the list and move
    // its highlight.
    if (!IsExpanded()) {
      switch (k.key) {
        case Key::Up:
          SetValue(value_ - 1);
          break;
        case Key::Down:
          SetValue(value_ + 1);
          break;
        case Key::Return:
        case Key::Space:
          Show();
          break;
        default:
          break;
      }
      continue;
    }
    switch (k.key) {
      case Key::Up:
        MoveHighlight(highlight_ - 1);
        break;
      case Key::Down:
        MoveHighlight(highlight_ + 1);
        break;
      case Key::PageUp:
        MoveHighlight(highlight_ - page);
        break;
      case Key::PageDown:
        MoveHighlight(highlight_ + page);
        break;
      case Key::Home:
        MoveHighlight(0);
        break;
      case Key::End:
        MoveHighlight(last);
        break;
      case Key::Return:
      case Key::Space:
        Choose(highlight_);
        // Drops the frame's remaining keys, which would otherwise act on the closed dropdown,
        // where a second Return would open it again.
        return;
      case Key::Escape:
      case Key::Tab:
        Hide();
        return;
      default:
        break;
    }
  }
}

}  // namespace engine
