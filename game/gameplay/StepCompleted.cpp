/*
 * Slides the banner between a hidden and a shown height, and starts its frame animation and lamps
 * once it has arrived. Both directions go through ShowStepCompleted; a tap on continue lowers the
 * banner through it, and the end of that move brings the items frame back. The lamps run in a
 * routine of their own that watches _isShowLight, which is set as the rise begins and cleared when
 * the banner is down.
 */
#include "game/gameplay/StepCompleted.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/LayoutDefaults.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Light.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(StepCompleted)

namespace {

float BannerOffset() { return LayoutDefaults::BannerOffset(FindManager<AppOpenAdManager>()); }

}  // namespace

void StepCompleted::Configure(TemplateReader& reader) {
  reader.Bind("_listLight", _listLight);
  reader.Bind("_frameAnim", _frameAnim);
  reader.Bind("_continueButton", _continueButton);
}

void StepCompleted::Awake() {
  _trans = Ref<Node>(GetNode());
  node().SetAnchoredPosition({0, HiddenY()});
  if (_continueButton) _continueButton->onClick.Add([this] { OnClickContinue(); });
}

float StepCompleted::ShownY() const { return node().Size().y / 2 + BannerOffset(); }
// With a height of 200 and a banner offset of 50, ShownY is 150 and this is -165.
float StepCompleted::HiddenY() const { return -kHiddenGap - ShownY(); }

void StepCompleted::ShowStepCompleted(bool isShow, Callback callback, Callback callbackNextStep) {
  if (_frameAnim) _frameAnim->GetNode()->SetActive(false);
  _callback = std::move(callback);
  isUp_ = false;
  Node& me = _trans ? *_trans : node();
  if (!isShow && !raised_) {
    // Already down (every gameplay start lowers it): stay there rather than flash up and down.
    Tween::Kill(&me);
    me.SetAnchoredPosition({0, HiddenY()});
    _isShowLight = false;
    // Nothing moves here, but the follow-up still has to run, as it would at the end of a real
    // lowering.
    if (callbackNextStep) callbackNextStep();
    return;
  }
  raised_ = isShow;
  if (isShow && GetNode()->ActiveInHierarchy()) _isShowLight = true;
  const float from = isShow ? HiddenY() : ShownY();
  const float to = isShow ? ShownY() : HiddenY();
  Tween::Kill(&me);
  // The move begins at its full starting height, so turning round halfway jumps there first.
  me.SetAnchoredPosition({0, from});
  Tween::AnchorPos(&me, {0, to}, kMoveTime)
      .SetEase(Ease::OutQuint)
      .SetDecorative()
      .OnComplete([this, isShow, callbackNextStep] {
        if (isShow) {
          isUp_ = true;
          if (_frameAnim) {
            _frameAnim->GetNode()->SetActive(true);
            if (AnimationState* state = _frameAnim->state()) {
              state->SetAnimation(kFrameTrack, "start", false);
              state->AddAnimation(kFrameTrack, "idle", true, 0);
            }
          }
          StartLights();
          return;
        }
        _isShowLight = false;
        if (callbackNextStep) callbackNextStep();
      });
}

void StepCompleted::OnClickContinue() {
  // Only a banner that is up continues: a second tap would send it up and down again and open
  // the next step twice.
  if (!isUp_) return;
  isUp_ = false;
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
  // The closure keeps its own copy, because another ShowStepCompleted call replaces _callback.
  Callback callback = _callback;
  ShowStepCompleted(false, _callback, [callback] {
    if (GameController* game = GameController::Instance()) {
      game->ShowItemsFrame(true, callback, nullptr);
      game->ShowNextPrevBtn(false, true);
    }
  });
}

void StepCompleted::StartLights() {
  // A loop from the last raise may still be in its wait. It carries on once _isShowLight is set
  // again, and a second loop would flip the shared _isEvenLight as well.
  if (lights_.Running()) return;
  lights_ = StartRoutine(LightLoop());
}

Routine StepCompleted::LightLoop() {
  while (true) {
    // The flag starts out true, so the very first pass lights lamps 1, 3, 5 and the next one 0, 2,
    // 4.
    _isEvenLight = !_isEvenLight;
    for (size_t i = 0; i < _listLight.size(); ++i) {
      if (_listLight[i]) _listLight[i]->ShowLight((i % 2 == 0) == _isEvenLight);
    }
    co_await Wait(kLightTime);
    // Checked after the wait, so the loop ends up to kLightTime after the flag is cleared.
    if (!GetNode()->ActiveInHierarchy() || !_isShowLight) break;
  }
}
