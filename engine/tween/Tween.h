#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Node;
class Object;

enum class RotateMode {
  Fast,           // the shortest way round
  FastBeyond360,  // the whole difference: -720 makes two turns
};

// The tweens the game starts. Each targets an object, dies with it and reads its start value
// when its delay is over. Durations are seconds of game time unless SetRealtime is called.
class Tween {
 public:
  // Positions: world units for Move, the parent's space for LocalMove, canvas units (anchored
  // position) for AnchorPos.
  static TweenHandle Move(Node* node, Vec3 to, float duration);
  static TweenHandle MoveX(Node* node, float to, float duration);
  static TweenHandle MoveY(Node* node, float to, float duration);
  static TweenHandle LocalMove(Node* node, Vec3 to, float duration);
  static TweenHandle LocalMoveX(Node* node, float to, float duration);
  static TweenHandle LocalMoveY(Node* node, float to, float duration);
  static TweenHandle AnchorPos(Node* node, Vec2 to, float duration);
  static TweenHandle AnchorPosX(Node* node, float to, float duration);
  static TweenHandle AnchorPosY(Node* node, float to, float duration);
  // Through `points` (the parent's space) from where the node is, at an even speed.
  static TweenHandle LocalPath(Node* node, std::vector<Vec3> points, float duration);

  static TweenHandle Scale(Node* node, Vec3 to, float duration);
  static TweenHandle Scale(Node* node, float to, float duration);
  // Degrees about z.
  static TweenHandle Rotate(Node* node, float to, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Node* node, float to, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle Size(Node* node, Vec2 to, float duration);

  static TweenHandle Fade(Graphic* graphic, float to, float duration);
  static TweenHandle Fade(CanvasGroup* group, float to, float duration);
  static TweenHandle Color(Graphic* graphic, engine::Color to, float duration);
  static TweenHandle FillAmount(Image* image, float to, float duration);

  // A number with no target: `onValue` gets every step's value.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback);
  static Sequence NewSequence();

  // Top-level tweens whose target is `target` (not those of its children or components).
  static int Kill(Object* target, bool complete = false);
  static bool IsTweening(Object* target);
  // The current world's tweens.
  static void KillAll();
  static int Count();
};

}  // namespace engine
