#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/Configs.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// Base of the full-screen screens. A screen is made hidden, shown once by one of the shows and
// destroyed by any hide; it is never reused. `_isAllowClick` keeps a second animated transition
// from starting while one runs (the hides do not ask it, so a hide always wins).
class Scene : public engine::Component {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::Image> _backGround;          // only its alpha is animated
  engine::Ref<engine::CanvasGroup> _sceneContent;  // alpha and scale are animated
  bool _isAllowClick = true;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void ResetScene();
  void NormalShow();
  void NormalHide(Callback callback);
  void SlideShow(Configs::SLIDE_DIRECTION direction);
  void SlideHide(Callback callback);
  void ScaleIn();
  void ScaleOut(Callback callback);
  void FadeIn();
  void FadeOut(Callback callback);
  void RotateShow();
  void RotateHide(Callback callback);

  Configs::SLIDE_DIRECTION CurrentDirection() const { return _currentDirection; }
  float FrameWidth() const { return _frameWidth; }
  float FrameHeight() const { return _frameHeight; }

  static constexpr float kSlideTime = 0.6f;
  static constexpr float kScaleTime = 0.3f;
  static constexpr float kFadeTime = 0.8f;
  static constexpr float kRotateTime = 1.0f;

 protected:
  void SetColorBackGround(float value);
  void ResetSequence();
  void DestroyScene();

 private:
  engine::Node* Content() const;
  engine::Vec2 SlideOffset(Configs::SLIDE_DIRECTION direction) const;
  // The end of a hide: the caller's follow-up, then the screen goes.
  void EndHide(const Callback& callback);

  Configs::SLIDE_DIRECTION _currentDirection = Configs::SLIDE_DIRECTION::LEFT_TO_RIGHT;
  engine::Sequence _sequence;
  float _frameWidth = 0;
  float _frameHeight = 0;
};
