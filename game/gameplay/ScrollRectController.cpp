#include "game/gameplay/ScrollRectController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(ScrollRectController)

void ScrollRectController::Configure(TemplateReader& reader) {
  reader.Bind("_dirrector", _dirrector);
  reader.Bind("_scroll", _scroll);
}

void ScrollRectController::Awake() {
  if (!_scroll) _scroll = Ref<ScrollRect>(GetComponent<ScrollRect>());
  if (_scroll) token_ = _scroll->onValueChanged.Add([this](Vec2) { SetActive(); });
}

void ScrollRectController::OnDestroy() {
  if (_scroll && token_) _scroll->onValueChanged.Remove(token_);
}

void ScrollRectController::SetActiveDirrector(bool isActive) {
  _isShow = isActive;
  if (!_dirrector) return;
  if (isActive)
    SetActive();
  else
    _dirrector->SetActive(false);
}

void ScrollRectController::LateUpdate() {
  // The list is laid out after it is filled, so whether it can scroll is known a frame later.
  if (_isShow) SetActive();
}

bool ScrollRectController::CanScroll() const {
  if (!_scroll || !_scroll->content) return false;
  const Node& view = _scroll->viewport ? *_scroll->viewport : _scroll->node();
  return _scroll->content->Size().y > view.Size().y + 1;
}

void ScrollRectController::SetActive() {
  if (!_isShow || !_dirrector || !_scroll) return;
  // A list that fits its frame has nowhere to scroll to: no hint.
  _dirrector->SetActive(CanScroll() && _scroll->VerticalNormalizedPosition() >= kBottomShare);
}

bool ScrollRectController::IsHintShown() const { return _dirrector && _dirrector->ActiveSelf(); }
