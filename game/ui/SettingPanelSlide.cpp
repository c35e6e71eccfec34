/*
 * Opens or closes a sliding panel, keeping its open state and its lock in flags owned by the
 * caller. A normal toggle flips the state and unlocks when the slide completes; a forced close
 * sets the end state at once.
 */
#include "game/ui/SettingPanelSlide.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

using namespace engine;

void SettingPanelSlide::Toggle(Node* panel, bool isForceOff, bool& settingState, bool& enableToggle, float hiddenY,
                               float time) {
  if (!panel) return;
  if (isForceOff) {
    Tween::Kill(panel);
    settingState = false;
    panel->SetLocalPosition({0, hiddenY, 0});
    panel->SetActive(false);
    // Released here because the slide that would have done it was just killed.
    enableToggle = true;
    return;
  }
  if (!enableToggle) return;
  enableToggle = false;
  Tween::Kill(panel);
  settingState = !settingState;
  // The flags belong to the SettingsPanel above the sliding node, so the tweens die before them.
  bool* enable = &enableToggle;
  if (settingState) {
    // Activated before sliding in, but deactivated only after sliding out, so both motions are
    // seen.
    panel->SetActive(true);
    Tween::LocalMoveY(panel, 0, time).SetEase(Ease::OutBack).SetDecorative().OnComplete([enable] { *enable = true; });
    return;
  }
  Ref<Node> ref(panel);
  Tween::LocalMoveY(panel, hiddenY, time).SetEase(Ease::OutSine).SetDecorative().OnComplete([ref, enable] {
    if (ref) ref->SetActive(false);
    *enable = true;
  });
}
