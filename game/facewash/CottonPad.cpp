/*
 * Moves the pad with the finger and turns its touch of the face into one wash. OnDrag places the
 * node and measures the distance to the wash point; a hit starts FinishWash, which waits, reports
 * to PrinceDrama and snaps the pad back. Start has to run first, since it records the rest
 * position that SnapBack restores.
 */
#include "game/facewash/CottonPad.h"

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/FindManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(CottonPad)

void CottonPad::Configure(TemplateReader& reader) {
  reader.Bind("_princeDrama", _princeDrama);
  reader.Bind("_washPoint", _washPoint);
}

void CottonPad::Start() {
  _defaultPos = node().LocalPosition();
  _img = GetComponent<Image>();
  started_ = true;
}

void CottonPad::OnPointerDown(PointerEvent&) {
  if (_img) Tween::Fade(_img.Get(), 1, kFadeTime);
  if (_princeDrama) _princeDrama->HideTut();
}

void CottonPad::OnDrag(PointerEvent& e) {
  Camera* camera = Camera::Main();
  if (!camera) return;
  Vec3 world = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  world.z = 0;
  node().SetPosition(world);
  if (!_washPoint || !_princeDrama) return;
  Vec3 target = _washPoint->Position();
  Vec2 gap{world.x - target.x, world.y - target.y};
  // Only x and y count: a gap of (0.3, 0.3) is about 0.42 long and touches, (0.4, 0.4) is about
  // 0.57 and does not.
  if (gap.Length() > kWashDistance) return;
  if (_princeDrama->IsWashDone || _isDone) return;
  _isDone = true;
  StartRoutine(FinishWash());
}

void CottonPad::OnPointerUp(PointerEvent&) {
  // A wash already under way goes on: the finger may lift as soon as the pad touched the face.
  SnapBack();
}

void CottonPad::SnapBack() {
  if (started_) node().SetLocalPosition(_defaultPos);
  if (_img) Tween::Fade(_img.Get(), 0, kFadeTime);
}

Routine CottonPad::FinishWash() {
  co_await Wait(kWashDelay);
  if (AudioManager* audio = FindManager<AudioManager>()) audio->Vibrate();
  if (_princeDrama) _princeDrama->DoneWash();
  SnapBack();
  // DoneWash has set IsWashDone by now, so drags stay blocked until the next set-up clears it.
  _isDone = false;
}
