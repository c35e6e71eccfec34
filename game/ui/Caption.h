#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// The line at the screen's bottom edge, above the banner, that names a sound that carries meaning, for players who
// cannot hear it. One copy is kept; a new caption replaces the one showing. Real time, so it shows while the game is
// paused.
class Caption : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _showTime = 2.5f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void ShowCaption(const std::string& text);
  const std::string& Shown() const;

  static constexpr float kFadeTime = 0.25f;

 private:
  engine::TweenHandle fade_;
  engine::Vec2 place_;  // the template's place at the edge; whoever parents it may move it
};
