#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

// The full-screen wipe between screens: a cover slides in from one side, the caller swaps screens
// behind it, and after a hold it slides out to the other side. Game time throughout, so a paused
// game holds the cover where it is.
class Transition : public engine::Component {
 public:
  engine::Ref<engine::Node> _slider;
  // Entry 0: where the cover leaves to; entry 1: where it enters from (anchored positions).
  std::vector<engine::Vec2> _setUpPos{{-1600, 0}, {1600, 0}};
  engine::Ref<engine::Image> _image;  // over the cover; fades and grows while the cover is in
  engine::Vec3 _closedRect{0.5f, 0.5f, 0.5f};
  engine::Vec3 _fullRect{0.75f, 0.75f, 0.75f};
  float _duration = 1;

  void Configure(engine::TemplateReader& reader) override;
  // No screen hears keys while the cover moves or holds: the screens behind it are being swapped.
  void Awake() override;

  // Calls back when the cover hides the screen, then uncovers after `time` seconds.
  void MoveIn(float time, std::function<void()> callBack);
  // Slides the cover out; when it is gone, hides it and calls back.
  void MoveOut(std::function<void()> callBack);
  // From the start of a move in to the end of the move out.
  bool Covering() const;

  static constexpr float kImageDelay = 0.3f;
  static constexpr float kImageOutDelay = 0.1f;
  static constexpr float kImageFadeOut = 0.5f;

 private:
  engine::Routine Hold(float time);
  void StopImage();
  engine::RoutineHandle hold_;
};
