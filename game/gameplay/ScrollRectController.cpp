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
  if (_dirrector) _dirrector->SetActive(isActive);
}

void ScrollRectController::SetActive() {
  if (!_isShow || !_dirrector || !_scroll) return;
  _dirrector->SetActive(_scroll->VerticalNormalizedPosition() >= kBottomShare);
}

bool ScrollRectController::IsHintShown() const { return _dirrector && _dirrector->ActiveSelf(); }
