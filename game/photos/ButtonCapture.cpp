/*
 * Runs one pose button of the capture screen. Capture gives it a position, which decides its pose,
 * and later tells it whether it is the selected one. A tap on an unlocked pose sets the doll and
 * asks Capture to move the selection here; a locked pose goes through a rewarded ad first.
 */
#include "game/photos/ButtonCapture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/SDKManager.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/photos/Capture.h"
#include "game/ui/UIManager.h"

using namespace engine;
using POSE = Configs::POSE_INDEX;

POMELLE_REGISTER_COMPONENT(ButtonCapture)

void ButtonCapture::Configure(TemplateReader& reader) {
  reader.Bind("_iconAds", _iconAds);
  reader.Bind("_anim", _anim);
  reader.Bind("_txtPose", _txtPose);
  reader.Bind("_btnCapture", _btnCapture);
  reader.Bind("_captureIcon", _captureIcon);
  reader.Bind("_btn", _btn);
  reader.Bind("_poseButton", _poseButton);
  reader.Bind("_shutterButton", _shutterButton);
}

void ButtonCapture::Awake() {
  Ref<ButtonCapture> self(this);
  if (_poseButton)
    _poseButton->onClick.Add([self] {
      if (self) self->OnClickPose();
    });
  if (_shutterButton)
    _shutterButton->onClick.Add([self] {
      if (self) self->OnClickCapture();
    });
}

// The default pose is open to everyone. Without a DataController the other poses count as locked,
// since nothing can confirm the unlock.
bool ButtonCapture::IsLocked() const {
  if (_poseIndex == POSE::POSE_DEFAULT) return false;
  DataController* data = FindManager<DataController>();
  return !(data && data->IsUnlockPose(_poseIndex));
}

// Position 0 is the default pose without a preview, and 1 and 2 are the animated poses. Any other
// position just hides the badge and keeps the pose it had. The pose is set before the badge
// because IsLocked reads it.
void ButtonCapture::SetDataButtonCapture(int index, Capture* capture) {
  _capture = capture;
  if (index == 0) {
    _poseIndex = POSE::POSE_DEFAULT;
    if (_anim) _anim->GetNode()->SetActive(false);
    if (_iconAds) _iconAds->SetActive(false);
  } else if (index == 1 || index == 2) {
    _poseIndex = index == 1 ? POSE::POSE_1 : POSE::POSE_2;
    StartRoutine(RandomShowAnim());
    if (_iconAds) _iconAds->SetActive(IsLocked());
  } else if (_iconAds) {
    _iconAds->SetActive(false);
  }
}

Routine ButtonCapture::RandomShowAnim() {
  // The two previews start at different moments so they never move in step.
  co_await Wait(Random::Range(kMinAnimDelay, kMaxAnimDelay));
  if (_anim && _anim->state()) _anim->state()->SetAnimation(0, "animation", true);
}

void ButtonCapture::SetActiveButtonCapture(bool isActiveButtonCapture) {
  if (_btnCapture) _btnCapture->SetActive(isActiveButtonCapture);
  if (_captureIcon) _captureIcon->SetActive(isActiveButtonCapture);
  if (_txtPose) _txtPose->SetActive(!isActiveButtonCapture);
  // The badge is worked out anew at each change of selection, which is how it goes away once the
  // pose has been unlocked.
  if (_iconAds) _iconAds->SetActive(IsLocked());
}

void ButtonCapture::OnClickPose() {
  Capture* capture = _capture.Get();
  if (!capture || capture->_buttonCaptureSelected.Get() == this) return;
  const POSE pose = _poseIndex;
  GameController* game = FindManager<GameController>();
  if (!IsLocked()) {
    if (game) game->SetAnimPoseDoll(pose);
    capture->ResetStatusPose(this);
    return;
  }
  MediationManager* mediation = FindManager<MediationManager>();
  Ref<ButtonCapture> self(this);
  // Runs when the ad ends, so it checks again that the button and its screen still exist. The
  // unlock comes before ResetStatusPose, because that call refreshes the badge through IsLocked;
  // in the other order the badge would stay on.
  auto done = [self, pose](bool isSuccess) {
    if (!self) return;
    if (!isSuccess) {
      UIManager* ui = FindManager<UIManager>();
      if (ui && self->_capture) ui->ShowToast(self->_capture->noAdsText);
      return;
    }
    QuorinSDK::SDKManager::AddTrackingEvent("Reward_pose");
    if (DataController* data = FindManager<DataController>()) data->UnlockPose(pose);
    if (GameController* game = FindManager<GameController>()) game->SetAnimPoseDoll(pose);
    if (self->_capture) self->_capture->ResetStatusPose(self.Get());
  };
  // With no ad manager the request is treated as a failed ad: the player gets the toast and the
  // pose stays locked.
  if (mediation)
    mediation->ShowRewarded(done);
  else
    done(false);
}

void ButtonCapture::OnClickCapture() {
  if (_capture) _capture->OnClickCapture();
}
