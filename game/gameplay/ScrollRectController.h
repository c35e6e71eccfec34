#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

// The scroll hint of the item panel: allowed per step by the gameplay, then shown while the list
// is taller than its frame and more than a tenth of its height away from the bottom.
class ScrollRectController : public engine::Component {
 public:
  engine::Ref<engine::Node> _dirrector;
  engine::Ref<engine::ScrollRect> _scroll;

  static constexpr float kBottomShare = 0.1f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SetActiveDirrector(bool isActive);
  // Follows the scroll position; bound to the scroll view's value changes.
  void SetActive();
  engine::ScrollRect* Scroll() const { return _scroll.Get(); }
  bool IsHintShown() const;
  bool CanScroll() const;

 private:
  bool _isShow = false;
  int token_ = 0;
};
