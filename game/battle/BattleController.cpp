/*
 * Animates one side panel in two stages, each started by its own call. MoveBattleBG slides the
 * panel in and then sends the icon along the path, and MoveOut slides the panel back. The callback
 * runs after the icon's last point, or sooner when a reference is missing, so a caller waiting on
 * it still goes on.
 */
#include "game/battle/BattleController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(BattleController)

void BattleController::Configure(TemplateReader& reader) {
  reader.Bind("_uiBG", _uiBG);
  reader.Bind("_icon", _icon);
  reader.Read("_targetRectransform", _targetRectransform);
  reader.Read("_originPosX", _originPosX);
  std::vector<Vec2> path;
  reader.Read("_path", path);
  // Points past the third are dropped, and points the template leaves out stay at zero.
  for (size_t i = 0; i < path.size() && i < _path.size(); ++i) _path[i] = {path[i].x, path[i].y, 0};
}

void BattleController::MoveBattleBG(std::function<void()> callback) {
  if (!_uiBG) {
    if (callback) callback();
    return;
  }
  Ref<BattleController> self(this);
  Tween::AnchorPosX(_uiBG.Get(), static_cast<float>(_targetRectransform), kMoveInTime)
      .SetEase(Ease::InCubic)
      .OnComplete([self, callback] {
        if (!self || !self->_icon) {
          if (callback) callback();
          return;
        }
        // Straight segments at an even speed: the path tween's own way of going through points.
        Tween::LocalPath(self->_icon.Get(), self->_path, kPathTime).OnComplete([callback] {
          if (callback) callback();
        });
      });
}

void BattleController::MoveOut() {
  if (!_uiBG) return;
  Tween::AnchorPosX(_uiBG.Get(), static_cast<float>(_originPosX), kMoveOutTime).SetEase(Ease::Flash);
}
