#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioClip;
class Node;
}  // namespace engine
class BoxChat;
class CottonPad;
class DollController;
class PrinceController;

// The first doll's face-wash scene: a close-up of the dirty doll with a smell rising, the prince
// walking in, turning away with two lines and walking off, the zoom back onto the face with a
// table and a cotton pad, the wash, and the hand-back of the doll to the gameplay's holder.
//
// Sits on the root of the scene's template ("UI/FaceWash/FaceWash"), which binds the scene
// references below and holds the prince's lines and voice clips; the gameplay screen includes that
// template as its face-wash node. The gameplay's doll holder is "_dollHolderRoot" when set, else the
// gameplay's own holder, else the doll's parent at set-up.
//
// Template properties: "_listChatText" (two lines), "_listChatAudio" (two clip paths), and
// bindings for the scene references.
class PrinceDrama : public engine::Component {
 public:
  static constexpr engine::Vec3 kZoomInScale{3, 3, 3};
  static constexpr engine::Vec3 kZoomInPos{0, -600, 0};
  static constexpr engine::Vec3 kZoomOutPos{-188, 16, 0};
  static constexpr engine::Vec3 kPrinceStandPos{205, 6, 0};
  static constexpr engine::Vec3 kHandBackPos{0, -551, 0};
  static constexpr float kHandBackScale = 2.4f;
  static constexpr float kPrinceHolderSize = 290;
  static constexpr float kPrinceOutMargin = 60;
  // Where the face is on the doll figure, in figure units (between the eyes and the mouth).
  static constexpr engine::Vec2 kFacePoint{0, 748};
  static constexpr engine::Vec2 kSmellPoint{0, 800};

  // Scene references.
  engine::Ref<engine::Node> _dollHolderRoot;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<engine::Node> _princeHolder;
  engine::Ref<PrinceController> _prince;
  engine::Ref<engine::Node> _table;
  engine::Ref<engine::Node> _tutHand;
  engine::Ref<engine::Node> _beginTutPos, _endTutPos;
  engine::Ref<BoxChat> _boxChat;
  std::vector<std::string> _listChatText;
  std::vector<std::shared_ptr<engine::AudioClip>> _listChatAudio;
  engine::Ref<engine::Node> _smellEffect;
  engine::Ref<engine::Node> _washPoint;
  engine::Ref<engine::Node> _cleanSparkle;
  engine::Ref<CottonPad> _cottonPad;

  // True from the moment the face is clean until the next set-up; read by the pad.
  bool IsWashDone = false;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  // Starts the scene with the gameplay's doll; the caller has shown this node.
  void SetUpDrama(DollController* doll);
  // The pad reached the face and stayed: the face is clean.
  void DoneWash();
  void HideTut();

  // Read-only views for tests and the pad.
  int SetUpCount() const { return setUpCount_; }
  DollController* PlayerDoll() const { return _playerDoll.Get(); }
  engine::Node* DollHolderRoot() const { return _dollHolderRoot.Get(); }
  engine::Vec3 PrinceOutSidePos() const { return _princeOutSizePos; }
  engine::Vec3 TableDefaultPos() const { return _tableDefaultPos; }
  bool IsTutShown() const;
  bool HandedBack() const { return handedBack_; }

 private:
  // Puts the wash point, the smell and the prince where the doll's face and feet are.
  void FitToDoll();
  void ShowSmell(bool isShow);
  engine::Routine RunScripts();
  void ShowTut();
  void TypeLine(size_t index);
  void OnTableLeft();
  void OnHandedBack();

  std::vector<std::string> chatAudioPaths_;
  engine::Ref<DollController> _playerDoll;
  engine::Vec3 _princeOutSizePos{};
  engine::Vec3 _tableDefaultPos{};
  engine::RoutineHandle _script;
  engine::TweenHandle _tutTween;
  int setUpCount_ = 0;
  bool handedBack_ = false;
};
