// The dress-up screen's keys: its scope takes them only while nothing covers the screen.
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/StepCompleted.h"

using namespace engine;

namespace {

// A key does what a tap on the visible button does, and nothing when it is hidden or locked.
bool Press(Button* button) {
  if (!button || !button->GetNode()->ActiveInHierarchy() || !button->IsInteractable()) return false;
  button->Click();
  return true;
}

Button* StepButton(const Ref<NextPrevStepBtn>& b) { return b ? b->GetComponent<Button>() : nullptr; }

}  // namespace

void GameController::BindKeys() {
  KeyScope& scope = KeyScope::On(*GetNode());
  scope.onKey = [this](const KeyPress& k) { return OnKey(k); };
  scope.onBack = [this] { OnBack(); };
}

bool GameController::OnKey(const KeyPress& k) {
  const bool bannerUp = _stepCompleted && _stepCompleted->IsUp();
  if (bannerUp) {
    // The banner's Continue is the one thing to do; other keys wait for it.
    if (k.key == Key::Return || k.key == Key::Space) Press(_stepCompleted->_continueButton.Get());
    return k.key != Key::Escape;
  }
  if (k.ctrl) {
    // Through the buttons, so the keys rest where the buttons are hidden (the photo, the battle).
    if (k.key == Key::Z && !k.shift) return Press(undoButton_.Get()), true;
    if ((k.key == Key::Z && k.shift) || k.key == Key::Y) return Press(redoButton_.Get()), true;
    return false;
  }
  switch (k.key) {
    case Key::Left:
    case Key::A:
      Press(StepButton(_prevBtn));
      return true;
    case Key::Right:
    case Key::D:
      Press(StepButton(_nextBtn));
      return true;
    default:
      return false;
  }
}

void GameController::OnBack() {
  if (SettingState()) return OffToggleSetting();
  Press(_homeButton.Get());
}
