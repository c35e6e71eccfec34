/*
 * Shows one step of the row and passes padlock taps on to GameController, which holds the locks;
 * ShowLocked only switches the two padlock pictures. Progress reuses an icon for later stages by
 * calling SetUpProgressItem and then SetCurrent, which picks the sprite and starts the tweens.
 */
#include "game/gameplay/ProgressItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Utils.h"
#include "game/gameplay/GameController.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(ProgressItem)

void ProgressItem::Configure(TemplateReader& reader) {
  reader.Bind("_icon", _icon);
  reader.Bind("_frame", _frame);
  reader.Read("_scale", _scale);
  reader.Bind("padlock", padlock_);
  reader.Bind("padlockOpen", padlockOpen_);
  reader.Bind("padlockClosed", padlockClosed_);
}

void ProgressItem::Awake() {
  if (!padlock_) return;
  padlock_->onClick.Add([this] {
    // _progressType is read at the tap, so a reused icon toggles the step it shows now.
    if (GameController* game = GameController::Instance()) game->ToggleStepLock(_progressType);
  });
}

void ProgressItem::ShowLocked(bool locked) {
  if (padlockOpen_) padlockOpen_->SetActive(!locked);
  if (padlockClosed_) padlockClosed_->SetActive(locked);
}

bool ProgressItem::ShowsLocked() const { return padlockClosed_ && padlockClosed_->ActiveSelf(); }

void ProgressItem::SetUpProgressItem(std::vector<std::shared_ptr<Sprite>> icons, Configs::PROGRESS_TYPE progressType) {
  // Only stored here; the picture on screen changes with the next SetCurrent.
  _iconSpriteArr = std::move(icons);
  _progressType = progressType;
}

void ProgressItem::SetCurrent(bool isCurrent) {
  current_ = isCurrent;
  // A new call takes over from a running one, so quick step changes never leave an icon halfway.
  Tween::Kill(GetNode());
  const Vec3 scale = isCurrent ? _scale : Vec3{kNormalScale, kNormalScale, kNormalScale};
  Tween::Scale(GetNode(), scale, kTime).SetEase(Ease::OutSine).SetDecorative();
  if (_frame) {
    // The frame is a node of its own, so its turn is stopped separately from the scaling above.
    Tween::Kill(_frame.Get());
    Tween::LocalRotate(_frame.Get(), isCurrent ? kCurrentFrameAngle : 0, kTime).SetEase(Ease::OutSine);
  }
  if (_icon && _iconSpriteArr.size() >= 2) {
    // Sprite 0 is the resting picture and 1 the current one; with fewer than two the image is left
    // alone.
    _icon->sprite = _iconSpriteArr[isCurrent ? 1 : 0];
    _icon->SetNativeSize();
    Utils::SetScaleImg(_icon.Get(), kIconBox);
  }
}
