/*
 * Slides a step arrow in and out at the side of the screen and passes its taps to GameController.
 * ShowButton drives it all: the first call that changes the state measures the shown and hidden
 * places, and each change then starts a slide. The button takes taps only once it has arrived, and
 * the next button then pulses until it is hidden. Update keeps the hidden place outside the canvas
 * when the width changes.
 */
#include "game/gameplay/NextPrevStepBtn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/LayoutDefaults.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"

using namespace engine;
using BTN = Configs::NEXT_PREV_STEP_BTN;

POMELLE_REGISTER_COMPONENT(NextPrevStepBtn)

void NextPrevStepBtn::Configure(TemplateReader& reader) {
  int type = static_cast<int>(_btnType);
  reader.Read("_btnType", type);
  // 0 is the previous button; any other number gives the next button.
  _btnType = type == 0 ? BTN::PREV : BTN::NEXT;
  reader.Bind("_thisButton", _thisButton);
  reader.Bind("_recTranformMe", _recTranformMe);
  std::vector<std::string> sprites;
  reader.Read("_listBgBtn", sprites);
  if (!sprites.empty()) {
    _listBgBtn.clear();
    for (const auto& s : sprites) _listBgBtn.push_back(Resources::LoadSprite(s));
  }
}

void NextPrevStepBtn::Awake() {
  if (!_thisButton) _thisButton = Ref<Button>(GetComponent<Button>());
  if (!_recTranformMe) _recTranformMe = Ref<Node>(GetNode());
  if (_thisButton) _thisButton->onClick.Add([this] { OnClick(); });
}

void NextPrevStepBtn::OnClick() {
  GameController* game = GameController::Instance();
  if (!game) return;
  if (_btnType == BTN::NEXT)
    game->OnClickNextStep();
  else
    game->OnClickPrevStep();
}

bool NextPrevStepBtn::IsInteractable() const { return _thisButton && _thisButton->interactable; }

void NextPrevStepBtn::SetInteractable(bool isCanClick) {
  if (_thisButton) _thisButton->interactable = isCanClick;
  auto* image = GetComponent<Image>();
  // Sprite 0 is the locked look and sprite 1 the usable one; a missing sprite leaves the picture
  // as it is.
  const size_t index = isCanClick ? 1 : 0;
  if (image && index < _listBgBtn.size() && _listBgBtn[index]) image->sprite = _listBgBtn[index];
}

// Must run only once: it reads the designer's place before moving the button out, and a second run
// would take the hidden place for the shown one.
void NextPrevStepBtn::InItNextPrevStepBtn() {
  if (_isInit) return;
  _canvasWidth = LayoutDefaults::CanvasSize(FindManager<DataController>()).x;
  Node& me = _recTranformMe ? *_recTranformMe : node();
  _defaultPosX = me.LocalPosition().x;
  _width = me.Size().x;
  // Half the canvas plus half the button puts it just outside: with a canvas of 1080 and a width
  // of 200, the edge is 540 + 100 = 640, so next hides at 640 and previous at -640.
  const float edge = _canvasWidth / 2 + _width / 2;
  _hidePos = _btnType == BTN::NEXT ? edge : -edge;
  Vec3 p = me.LocalPosition();
  p.x = _hidePos;
  me.SetLocalPosition(p);
  _isInit = true;
}

void NextPrevStepBtn::Update() {
  const Vec2 canvas = LayoutDefaults::CanvasSize(FindManager<DataController>());
  if (!_isInit || canvas.x == _canvasWidth) return;
  _canvasWidth = canvas.x;
  const float edge = _canvasWidth / 2 + _width / 2;
  _hidePos = _btnType == BTN::NEXT ? edge : -edge;
  if (_isShow) return;  // the shown place is the designer's, whatever the width
  Node& me = _recTranformMe ? *_recTranformMe : node();
  // A hidden button may still be sliding towards the old edge, so that slide is ended before it
  // jumps to the new one.
  Tween::Kill(&me);
  Vec3 p = me.LocalPosition();
  p.x = _hidePos;
  me.SetLocalPosition(p);
}

// A repeated call with the same state changes nothing, so a running slide is not started again.
void NextPrevStepBtn::ShowButton(bool isShow) {
  if (isShow == _isShow) return;
  _isShow = isShow;
  InItNextPrevStepBtn();
  SetInteractable(false);
  Node* me = _recTranformMe ? _recTranformMe.Get() : GetNode();
  // Ends the opposite slide. GameController may show and hide a button in one go, and the slide in
  // must not arrive later and unlock a button that should be away.
  Tween::Kill(me);
  if (isShow) {
    Tween::LocalMoveX(me, _defaultPosX, kSlideTime).SetEase(Ease::InQuad).OnComplete([this] {
      SetInteractable(true);
      _isShowEffectIdleNextBtn = true;
      if (_btnType == BTN::NEXT)
        EffectIdleNextBtn();
      else
        node().SetLocalScale({1, 1, 1});
    });
    return;
  }
  // The pulse runs on this component's node, which may differ from the one that slides, so killing
  // the slide may not reach it. The cleared flag keeps the pulse from starting another beat.
  _isShowEffectIdleNextBtn = false;
  node().SetLocalScale({1, 1, 1});
  Tween::LocalMoveX(me, _hidePos, kSlideTime).SetEase(Ease::InQuad);
}

// One beat up and down, which starts the next from its own end. Looping this way lets the flag
// stop it between beats.
void NextPrevStepBtn::EffectIdleNextBtn() {
  auto seq = Tween::NewSequence();
  seq.Append(Tween::Scale(GetNode(), kPulseUp, kPulseUpTime).SetEase(Ease::InCubic))
      .Append(Tween::Scale(GetNode(), kPulseDown, kPulseDownTime).SetEase(Ease::OutCubic))
      .SetTarget(GetNode())
      .SetAmbient()
      .OnComplete([this] {
        if (_isShowEffectIdleNextBtn) EffectIdleNextBtn();
      });
}
