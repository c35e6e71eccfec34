#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// One short rising message. Each message is its own copy of the toast template, which destroys
// itself when its rise ends. Everything runs on real time, so toasts play while the game is paused.
class Toast : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  float _duration = 3;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void ShowToast(const std::string& mess, float height, float time);

  static constexpr float kPopScale = 1.3f;
  static constexpr float kPopTime = 0.25f;
  static constexpr float kFadeTime = 0.5f;

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};
