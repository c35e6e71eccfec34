#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Node;
}  // namespace engine
class BattleController;

// The intro overlay of a battle: both side panels slide in, the stripes and the VS badge come
// up, then everything slides out and the callback runs, 3.25 s after the start. The battle
// shows the overlay; the overlay hides itself at the end.
//
// Template properties: bindings "_stripes" (an Image), "_vs", "_battleControllers" (two).
class BattleUI : public engine::Component {
 public:
  static constexpr float kStripesDelay = 1.0f;
  static constexpr float kStripesFade = 0.5f;
  static constexpr float kMoveOutDelay = 0.75f;
  static constexpr float kMoveOutWait = 1.0f;

  engine::Ref<engine::Image> _stripes;
  engine::Ref<engine::Node> _vs;
  std::vector<engine::Ref<BattleController>> _battleControllers;

  void Configure(engine::TemplateReader& reader) override;

  void SetUpBattleUI(std::function<void()> callback);
  void DisplayStripes();

  bool HasCallback() const { return static_cast<bool>(_callback); }

 private:
  engine::Routine MoveOut(float delay);

  std::function<void()> _callback;
};
