#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs.h"

namespace engine {
class Button;
class Node;
class SkeletonGraphic;
}  // namespace engine
class Capture;

// One pose button of the capture screen: an animated preview of the pose, its caption, the ad
// badge while the pose is locked for this doll, and the shutter while it is the selected one.
class ButtonCapture : public engine::Component {
 public:
  engine::Ref<engine::Node> _iconAds;
  engine::Ref<engine::SkeletonGraphic> _anim;
  Configs::POSE_INDEX _poseIndex = Configs::POSE_INDEX::POSE_DEFAULT;
  engine::Ref<engine::Node> _txtPose;
  engine::Ref<engine::Node> _btnCapture;
  engine::Ref<engine::Node> _captureIcon;
  engine::Ref<engine::Node> _btn;
  engine::Ref<Capture> _capture;

  static constexpr float kMinAnimDelay = 0.4f, kMaxAnimDelay = 1.0f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetDataButtonCapture(int index, Capture* capture);
  void SetActiveButtonCapture(bool isActiveButtonCapture);
  void OnClickPose();
  void OnClickCapture();

 private:
  bool IsLocked() const;
  engine::Routine RandomShowAnim();

  engine::Ref<engine::Button> _poseButton, _shutterButton;
};
