#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

// One side panel of the battle's intro overlay: slides in, runs its icon along a short path,
// and slides back out blinking. The icon is not moved back; the next run starts where it is.
//
// Template properties: bindings "_uiBG" (the panel) and "_icon", the panel's on-screen and
// off-screen anchored x "_targetRectransform" and "_originPosX", and "_path" (three points in
// the icon's parent space).
class BattleController : public engine::Component {
 public:
  static constexpr float kMoveInTime = 0.75f;
  static constexpr float kPathTime = 0.75f;
  static constexpr float kMoveOutTime = 0.5f;

  engine::Ref<engine::Node> _uiBG;
  engine::Ref<engine::Node> _icon;
  int _targetRectransform = 0;
  int _originPosX = 0;
  std::vector<engine::Vec3> _path = std::vector<engine::Vec3>(3);

  void Configure(engine::TemplateReader& reader) override;

  void MoveBattleBG(std::function<void()> callback);
  void MoveOut();
};
