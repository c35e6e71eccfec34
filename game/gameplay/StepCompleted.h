#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Node;
class SkeletonGraphic;
}  // namespace engine
class Light;

// The banner that rises when a stage of the dressing is done: an animated frame, lamps that
// alternate while it is up, and a continue button that lowers it and hands back to the gameplay.
class StepCompleted : public engine::Component {
 public:
  using Callback = std::function<void()>;

  std::vector<engine::Ref<Light>> _listLight;
  engine::Ref<engine::SkeletonGraphic> _frameAnim;
  engine::Ref<engine::Button> _continueButton;

  static constexpr float kMoveTime = 0.4f;
  static constexpr float kHiddenGap = 15;
  static constexpr float kLightTime = 0.5f;
  static constexpr int kFrameTrack = 1;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void ShowStepCompleted(bool isShow, Callback callback, Callback callbackNextStep);
  void OnClickContinue();

  float ShownY() const;
  float HiddenY() const;
  bool IsShowLight() const { return _isShowLight; }
  bool IsUp() const { return isUp_; }
  bool IsRaised() const { return raised_; }

 private:
  engine::Routine LightLoop();
  void StartLights();

  engine::Ref<engine::Node> _trans;
  Callback _callback;
  bool _isEvenLight = true;
  bool _isShowLight = false;
  bool isUp_ = false;    // fully raised and not yet continued
  bool raised_ = false;  // raised or rising; lowering starts from here only
  engine::RoutineHandle lights_;
};
