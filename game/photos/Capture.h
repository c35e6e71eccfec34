#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Node;
struct ImageData;
}  // namespace engine
class ButtonCapture;
struct PhotoLook;

// The photo step of the dress-up flow: three poses (the two beside the default are unlocked per
// doll by a rewarded ad), the tutorial hand, the free-space check, the flash, the off-screen
// render of the canvas without its interface, the crop and the JPEG with the running photo
// number; then the doll is completed and the battle opens.
class Capture : public engine::Component {
 public:
  // Scene references.
  engine::Ref<engine::Node> _frame;
  engine::Ref<engine::Image> _flash;
  engine::Ref<engine::Camera> _screenShootCamera;
  engine::Ref<engine::Camera> _mainCamera;  // default: the main canvas's camera
  engine::Ref<engine::Canvas> _mainView;    // default: the canvas above this screen
  std::vector<engine::Ref<engine::Node>> _listHide;
  std::vector<engine::Ref<ButtonCapture>> _listButtonCapture;
  engine::Ref<engine::Node> _frameCapture;
  engine::Ref<engine::Node> _tutHand;

  engine::Ref<ButtonCapture> _buttonCaptureSelected;

  // Player texts (template data): the low-space warning and the toast of a pose ad that failed.
  std::string lowSpaceText, noAdsText;

  static constexpr int kLowSpaceMB = 50;
  static constexpr int kJpegQuality = 75;
  static constexpr float kTutDelay = 4;
  static constexpr float kFlashIn = 0.2f, kFlashOutDelay = 0.25f, kFlashOut = 0.7f;
  static constexpr float kBattleDelay = 0.5f, kSkipDelay = 1;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpCapture();
  void ResetStatusPose(ButtonCapture* button);
  void OnClickCapture();
  void TakeScreenShot();
  // The battle's win shows the buttons and bars again; the pose panel stays hidden.
  void JustShowUI();

  void Show(bool isShow);
  bool IsShown() const;
  bool IsCanScreenShoot() const { return _isCanScreenShoot; }
  bool IsTutShown() const;

  // The part of the render kept as the photo, in canvas units from the bottom-left corner, for a
  // screen of `screenPixels` and a canvas of canvasWidth x canvasHeight (whole units).
  static engine::Rect CropRect(engine::Vec2 screenPixels, int canvasWidth, int canvasHeight);

 private:
  void ShowUI(bool isShow);
  void StopHandTut();
  engine::Routine CheckTut();
  engine::Routine EndFrame();
  engine::Routine SkipScreenShot();
  // The canvas rendered at its own size and cut to `crop`; empty when there is no renderer.
  engine::ImageData RenderPhoto(engine::Rect crop, int canvasWidth, int canvasHeight) const;
  // The look being photographed: the doll in progress, the background and the chosen pose.
  PhotoLook CurrentLook() const;
  // JPEG of `photo` carrying `look`, as photo number `number`, written whole or not at all.
  static bool WritePhoto(const engine::ImageData& photo, const PhotoLook& look, int number);

  bool _isCanScreenShoot = false;
  engine::RoutineHandle _checkTut;
};
