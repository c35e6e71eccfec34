/*
 * Plays the intro as a chain in which each step starts the next. SetUpBattleUI starts the panels
 * and a timer, the timer calls DisplayStripes, and the end of the stripes' fade starts MoveOut.
 * MoveOut clears the screen, runs the stored callback and hides the node.
 */
#include "game/battle/BattleUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleController.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(BattleUI)

void BattleUI::Configure(TemplateReader& reader) {
  reader.Bind("_stripes", _stripes);
  reader.Bind("_vs", _vs);
  reader.Bind("_battleControllers", _battleControllers);
}

void BattleUI::SetUpBattleUI(std::function<void()> callback) {
  _callback = std::move(callback);
  for (auto& panel : _battleControllers) {
    // Nothing waits for the panels: their 1.5 s of movement ends together with the stripes' fade,
    // at 1.0 + 0.5 s.
    if (panel) panel->MoveBattleBG(nullptr);
  }
  // A timer on the overlay: it dies with the overlay's node.
  Ref<BattleUI> self(this);
  Tween::DelayedCall(kStripesDelay, [self] {
    if (self) self->DisplayStripes();
  }).SetTarget(GetNode());
}

void BattleUI::DisplayStripes() {
  if (_vs) _vs->SetActive(true);
  if (!_stripes) {
    StartRoutine(MoveOut(kMoveOutDelay));
    return;
  }
  _stripes->GetNode()->SetActive(true);
  Ref<BattleUI> self(this);
  Tween::Color(_stripes.Get(), Color{1, 1, 1, 1}, kStripesFade).OnComplete([self] {
    if (self) self->StartRoutine(self->MoveOut(kMoveOutDelay));
  });
}

Routine BattleUI::MoveOut(float delay) {
  co_await Wait(delay);
  if (_stripes) Tween::Color(_stripes.Get(), Color{1, 1, 1, 0}, kStripesFade);
  for (auto& panel : _battleControllers) {
    if (panel) panel->MoveOut();
  }
  co_await Wait(kMoveOutWait);
  if (_callback) {
    // Emptied before the call, so the callback runs once and one stored from inside it is not
    // wiped.
    auto callback = std::move(_callback);
    _callback = nullptr;
    callback();
  }
  GetNode()->SetActive(false);
}
