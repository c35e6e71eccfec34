#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

// Base of the popups. A popup is made once, then shown and hidden any number of times; every
// show starts from Reset and every hide ends with the popup inactive. `_isAllowClick` is the
// click lock: taken for the whole of an animated show or hide, so a second close tap is ignored.
class Popup : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::Node> _rectTransform;  // the popup's own rectangle (default: its node)
  engine::Ref<engine::Image> _mask;          // the dimming layer; only its alpha is animated
  engine::Ref<engine::CanvasGroup> _panel;   // alpha and scale are animated
  float _targetAlpha = 0.7f;
  bool _isAllowClick = true;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void Reset();
  // The popup's own set-up, run after each show by a framework that knows it only by this base.
  virtual void SetUpPopup() {}
  // Closes through OnHide and runs `callback` once the popup is hidden; ignored while locked.
  virtual void OnClickHide(Callback callback);
  virtual void OnShow();
  virtual void OnFadeIn();
  void OnScaleIn();
  void NormalShow();
  void OnHide(Callback callback);
  void OnFadeOut(Callback callback);
  void NormalHide();
  // Escape while the popup is on top: what its close button does (plain hide by default).
  virtual void OnBack() { OnClickHide(nullptr); }

  static constexpr float kShowTime = 0.4f;
  static constexpr float kQuickTime = 0.3f;

 protected:
  // The click every close and answer button plays.
  static void PlayButtonSound();

 private:
  engine::Node* Panel() const;
  void SetMaskAlpha(float alpha);
  void EndHide(const Callback& callback);

  engine::Sequence _sequence;
};
