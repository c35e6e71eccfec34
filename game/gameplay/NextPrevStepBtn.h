#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Button;
class Image;
class Node;
class Sprite;
}  // namespace engine

// A step button at the screen's edge: slides in when its step is available and out past the edge
// when not, pressable only while fully in; the next button pulses while it waits.
class NextPrevStepBtn : public engine::Component {
 public:
  Configs::NEXT_PREV_STEP_BTN _btnType = Configs::NEXT_PREV_STEP_BTN::NEXT;
  engine::Ref<engine::Button> _thisButton;
  engine::Ref<engine::Node> _recTranformMe;
  std::vector<std::shared_ptr<engine::Sprite>> _listBgBtn;  // 0: not pressable, 1: pressable

  static constexpr float kSlideTime = 0.5f;
  static constexpr float kPulseUp = 1.05f, kPulseUpTime = 0.3f;
  static constexpr float kPulseDown = 0.9f, kPulseDownTime = 0.6f;

  // "_btnType": 0 previous, 1 next.
  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  // A new canvas width moves the hidden place to just past the new edge.
  void Update() override;

  void ShowButton(bool isShow);
  void SetInteractable(bool isCanClick);
  void InItNextPrevStepBtn();

  bool IsShow() const { return _isShow; }
  bool IsInteractable() const;
  float DefaultPosX() const { return _defaultPosX; }
  float HidePos() const { return _hidePos; }

 private:
  void EffectIdleNextBtn();
  void OnClick();

  bool _isInit = false;
  float _canvasWidth = 0;
  float _defaultPosX = 0;
  float _width = 0;
  float _hidePos = 0;
  bool _isShowEffectIdleNextBtn = false;
  bool _isShow = true;
};
