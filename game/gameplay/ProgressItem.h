#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Button;
class Image;
class Node;
class Sprite;
}  // namespace engine

// One icon of the step row: the step's picture in a frame that turns to a diamond while the step
// is current, and a small padlock that keeps the step out of a surprise dress.
class ProgressItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Node> _frame;
  std::vector<std::shared_ptr<engine::Sprite>> _iconSpriteArr;
  engine::Vec3 _scale{1.7f, 1.7f, 1.7f};
  engine::Ref<engine::Button> padlock_;
  engine::Ref<engine::Node> padlockOpen_, padlockClosed_;

  static constexpr float kNormalScale = 1.2f;
  static constexpr float kTime = 0.4f;
  static constexpr float kCurrentFrameAngle = -45;
  static constexpr int kIconBox = 35;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpProgressItem(std::vector<std::shared_ptr<engine::Sprite>> icons, Configs::PROGRESS_TYPE progressType);
  void SetCurrent(bool isCurrent);
  Configs::PROGRESS_TYPE GetProgressType() const { return _progressType; }
  bool IsCurrent() const { return current_; }
  void ShowLocked(bool locked);
  bool ShowsLocked() const;

 private:
  Configs::PROGRESS_TYPE _progressType = Configs::PROGRESS_TYPE::EYES;
  bool current_ = false;
};
