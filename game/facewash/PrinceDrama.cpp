/*
 * Plays a timed scene around the player's doll and then gives the doll back to the gameplay.
 * SetUpDrama resets the state, moves the doll into the scene's own holder, places the props and
 * starts RunScripts, whose waits and tween callbacks lead up to the tutorial hand. The script ends
 * there; the rest runs from DoneWash, called by the cotton pad, through OnTableLeft to
 * OnHandedBack, which tells GameController. After the wash, a missing table or holder shortens
 * that chain instead of stalling it.
 */
#include "game/facewash/PrinceDrama.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BoxChat.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"

using namespace engine;
using DIRTY = Configs::DIRTY_SKIN_STATE;
using DOLL_ANIM = Configs::DOLL_ANIM_STATE;
using PRINCE_ANIM = Configs::PRINCE_ANIM;

POMELLE_REGISTER_COMPONENT(PrinceDrama)

namespace {

constexpr float kZoomOutTime = 0.7f;
constexpr float kWalkInTime = 0.7f;
// Shorter than the 1.4 s wait that follows the walk-off, so the bubble and the smell are gone
// before the zoom-in starts.
constexpr float kWalkOutTime = 0.8f;
// Shared by the zoom and the table's slide, so the tutorial hand appears as both end.
constexpr float kZoomInTime = 1.0f;
constexpr float kTableLeaveTime = 0.7f;
constexpr float kHandBackTime = 1.0f;
constexpr float kTutTime = 1.2f;
// The bubble's tail tip sits this far above the prince's head (figure units above his crown).
constexpr float kPrinceHeadTop = 1010;
constexpr float kBubbleGap = 10;
// The prince is drawn a little smaller than the doll, so she stays the star of the scene.
constexpr float kPrinceToDoll = 0.9f;

}  // namespace

void PrinceDrama::Configure(TemplateReader& reader) {
  reader.Bind("_dollHolderRoot", _dollHolderRoot);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_princeHolder", _princeHolder);
  reader.Bind("_prince", _prince);
  reader.Bind("_table", _table);
  reader.Bind("_tutHand", _tutHand);
  reader.Bind("_beginTutPos", _beginTutPos);
  reader.Bind("_endTutPos", _endTutPos);
  reader.Bind("_boxChat", _boxChat);
  reader.Bind("_smellEffect", _smellEffect);
  reader.Bind("_washPoint", _washPoint);
  reader.Bind("_cleanSparkle", _cleanSparkle);
  reader.Bind("_cottonPad", _cottonPad);
  reader.Read("_listChatText", _listChatText);
  reader.Read("_listChatAudio", chatAudioPaths_);
}

void PrinceDrama::Awake() {
  // Clips already in the list are kept; the template's paths are loaded only into an empty one.
  if (_listChatAudio.empty()) {
    for (const std::string& path : chatAudioPaths_) _listChatAudio.push_back(Audio::LoadClip(path));
  }
}

bool PrinceDrama::IsTutShown() const { return _tutHand && _tutHand->ActiveSelf(); }

void PrinceDrama::SetUpDrama(DollController* doll) {
  ++setUpCount_;
  _playerDoll = Ref<DollController>(doll);
  IsWashDone = false;
  handedBack_ = false;
  if (_script) StopRoutine(_script);
  // Tweens run on their own once started, so stopping the script is not enough: a move left from
  // an earlier run would pull these nodes off the places set below.
  for (Node* n : {_dollHolder.Get(), _princeHolder.Get(), _table.Get()}) {
    if (n) Tween::Kill(n);
  }

  // Both off-screen positions depend on this width. The data controller's value wins, then the
  // enclosing canvas, then the layout default.
  float canvasWidth = LayoutDefaults::kCanvasSize.x;
  if (DataController* data = FindManager<DataController>())
    canvasWidth = data->GetCanvasSize().x;
  else if (auto* canvas = node().GetComponentInParent<Canvas>())
    canvasWidth = canvas->CanvasSize().x;
  if (_table) {
    Vec2 size = _table->Size();
    // Half the table plus half the canvas to the left: a 400-wide table on a 1080-wide canvas
    // rests at x = -740. Measured around its centre it spans -940 to -540, just past the left
    // edge.
    _tableDefaultPos = {-(size.x + canvasWidth) * 0.5f, size.y * 0.5f, 0};
  }

  // Resolved before the doll is moved, because afterwards its parent would be the scene's own
  // holder. The result is kept for the hand-back and for later set-ups.
  if (!_dollHolderRoot) {
    GameController* game = FindManager<GameController>();
    if (game && game->_dollHolder)
      _dollHolderRoot = game->_dollHolder;
    else if (doll && doll->node().Parent())
      _dollHolderRoot = Ref<Node>(doll->node().Parent());
  }
  if (doll && _dollHolder) {
    doll->node().SetParent(_dollHolder.Get(), false);
    // Under the smell and the wash point.
    doll->node().SetAsFirstSibling();
  }
  // Hides the gameplay's holder during the scene, unless both references name the same node: that
  // one now carries the doll.
  if (_dollHolderRoot && _dollHolderRoot.Get() != _dollHolder.Get()) _dollHolderRoot->SetActive(false);
  if (doll) doll->ShowDirtySkin(DIRTY::UGLY_FACE);

  // On a 1080-wide canvas this is (1080 + 290) / 2 + 60 = 745. The holder's left half takes 145,
  // so it begins at 600, 60 past the right edge at 540.
  _princeOutSizePos = {(canvasWidth + kPrinceHolderSize) * 0.5f + kPrinceOutMargin, 0, 0};
  if (_princeHolder) _princeHolder->SetLocalPosition(_princeOutSizePos);
  if (_prince) {
    _prince->SetSkin(0);
    _prince->ChangeAnim(PRINCE_ANIM::IDLE);
  }

  if (_dollHolder) {
    _dollHolder->SetLocalScale(kZoomInScale);
    _dollHolder->SetLocalPosition(kZoomInPos);
  }
  // Has to follow the reparenting, since it measures the doll inside the scene's holder.
  FitToDoll();

  if (_table) _table->SetAnchoredPosition({_tableDefaultPos.x, _tableDefaultPos.y});
  if (_boxChat) _boxChat->GetNode()->SetActive(false);
  ShowSmell(false);

  // While this flag is set, DollController::GetDollData leaves the dress entry blank.
  UserData::SetIsWearDirtyDress(true);
  if (doll) doll->WearDirtyDress();

  // On an inactive component the scene is staged but the script does not start.
  if (IsActiveAndEnabled()) _script = StartRoutine(RunScripts());
  HideTut();
}

void PrinceDrama::FitToDoll() {
  DollController* doll = _playerDoll.Get();
  if (!doll || !_dollHolder) return;
  Node& figure = doll->node();
  // Converts from the figure's space to the holder's by way of the world, so the holder's current
  // zoom cancels out and the points fit in both framings.
  auto onHolder = [&](Vec2 figurePoint) {
    Vec2 p = _dollHolder->InverseTransformPoint(figure.TransformPoint(figurePoint));
    return Vec3{p.x, p.y, 0};
  };
  // The effects are drawn in figure units, so they take the doll's own scale.
  const float dollScale = figure.LocalScale().x;
  if (_washPoint) _washPoint->SetLocalPosition(onHolder(kFacePoint));
  for (Node* effect : {_smellEffect.Get(), _cleanSparkle.Get()}) {
    if (!effect) continue;
    effect->SetLocalPosition(onHolder(effect == _smellEffect.Get() ? kSmellPoint : kFacePoint));
    effect->SetLocalScale({dollScale, dollScale, 1});
  }

  // The prince stands on the doll's floor at the doll's size, whatever framing the gameplay uses.
  if (_prince && _princeHolder) {
    Vec3 feet = figure.LocalPosition();
    float scale = dollScale * kPrinceToDoll;
    Node& prince = _prince->node();
    // Makes up for the two holders standing at different heights, 16 and 6. With the doll's feet
    // at -500 her floor is 16 - 500 = -484; the prince gets -490, and 6 - 490 is -484 too.
    prince.SetLocalPosition({0, feet.y + (kZoomOutPos.y - kPrinceStandPos.y), 0});
    prince.SetLocalScale({scale, scale, 1});
    if (_boxChat) {
      Vec3 p = prince.LocalPosition();
      // The head height shrinks with the figure while the gap does not: at a doll scale of 0.5 the
      // prince has 0.45, so the bubble sits 454.5 + 10 above his feet.
      _boxChat->node().SetLocalPosition({p.x, p.y + scale * kPrinceHeadTop + kBubbleGap, 0});
    }
  }
}

void PrinceDrama::ShowSmell(bool isShow) {
  if (!_smellEffect) return;
  _smellEffect->SetActive(isShow);
  if (!isShow) return;
  for (ParticleSystem* p : _smellEffect->GetComponentsInChildren<ParticleSystem>()) {
    p->Clear();
    p->Play();
  }
}

void PrinceDrama::TypeLine(size_t index) {
  if (!_boxChat) return;
  // An index past the end of either list gives empty text or no clip, so a template with fewer
  // lines is not read out of bounds.
  std::string text = index < _listChatText.size() ? _listChatText[index] : std::string();
  std::shared_ptr<AudioClip> clip = index < _listChatAudio.size() ? _listChatAudio[index] : nullptr;
  _boxChat->SetTextEffect(text, std::move(clip));
}

Routine PrinceDrama::RunScripts() {
  Ref<PrinceDrama> self(this);
  ShowSmell(true);
  co_await Wait(1);

  if (_dollHolder) {
    Tween::Scale(_dollHolder.Get(), 1.0f, kZoomOutTime);
    Tween::LocalMove(_dollHolder.Get(), kZoomOutPos, kZoomOutTime);
  }
  if (_princeHolder) {
    // The bubble opens on arrival rather than after a wait, so it cannot show while the prince is
    // still walking.
    Tween::LocalMove(_princeHolder.Get(), kPrinceStandPos, kWalkInTime).OnComplete([self] {
      if (!self) return;
      if (self->_boxChat) self->_boxChat->GetNode()->SetActive(true);
      self->TypeLine(0);
      if (self->_prince) self->_prince->ChangeAnim(PRINCE_ANIM::REJECT);
      if (self->_playerDoll) self->_playerDoll->ChangeAnimPose(DOLL_ANIM::SAD);
    });
  }
  co_await Wait(3);

  // Fixed waits: line 1 comes 2.3 s after line 0 however long clip 0 is.
  TypeLine(1);
  co_await Wait(1);

  if (_princeHolder) {
    Tween::LocalMove(_princeHolder.Get(), _princeOutSizePos, kWalkOutTime).OnComplete([self] {
      if (!self) return;
      if (self->_boxChat) self->_boxChat->GetNode()->SetActive(false);
      self->ShowSmell(false);
      if (self->_prince) self->_prince->ChangeAnim(PRINCE_ANIM::IDLE);
      if (self->_playerDoll) self->_playerDoll->ChangeAnimPose(DOLL_ANIM::IDLE);
    });
  }
  co_await Wait(1.4);

  if (_dollHolder) {
    Tween::Scale(_dollHolder.Get(), kZoomInScale, kZoomInTime);
    Tween::LocalMove(_dollHolder.Get(), kZoomInPos, kZoomInTime);
  }
  if (_table) {
    Tween::MoveX(_table.Get(), 0, kZoomInTime).OnComplete([self] {
      if (self) self->ShowTut();
    });
  }
}

void PrinceDrama::ShowTut() {
  if (!_tutHand || !_beginTutPos || !_endTutPos) return;
  // The loop below has no end of its own and is stopped through this handle, so an earlier loop is
  // killed before the handle is overwritten.
  _tutTween.Kill();
  _tutHand->SetActive(true);
  _tutHand->SetPosition(_beginTutPos->Position());
  _tutTween = Tween::Move(_tutHand.Get(), _endTutPos->Position(), kTutTime)
                  .SetEase(Ease::OutCubic)
                  .SetLoops(-1, LoopType::Restart)
                  .SetAmbient();
}

void PrinceDrama::HideTut() {
  _tutTween.Kill();
  if (_tutHand) _tutHand->SetActive(false);
}

void PrinceDrama::DoneWash() {
  // Raised before the table leaves, so the pad cannot start a second wash during the hand-back.
  IsWashDone = true;
  if (DollController* doll = _playerDoll.Get()) {
    doll->ShowDirtySkin(DIRTY::NONE);
    doll->ShowBlinkEffect(Configs::PROGRESS_TYPE::EYES, false);
  }
  if (_cleanSparkle) {
    for (ParticleSystem* p : _cleanSparkle->GetComponentsInChildren<ParticleSystem>(true)) p->Play();
  }
  Ref<PrinceDrama> self(this);
  if (!_table) return OnTableLeft();
  Tween::AnchorPos(_table.Get(), {_tableDefaultPos.x, _tableDefaultPos.y}, kTableLeaveTime).OnComplete([self] {
    if (self) self->OnTableLeft();
  });
}

void PrinceDrama::OnTableLeft() {
  Node* root = _dollHolderRoot.Get();
  DollController* doll = _playerDoll.Get();
  // With nothing to zoom, the move is skipped but the gameplay still gets its DoneFaceWash call.
  if (!root || !doll || !_dollHolder) return OnHandedBack();
  root->SetActive(true);
  doll->node().SetParent(root, false);
  doll->node().SetSiblingIndex(1);
  // Same place and size on screen as the scene's holder, so the doll does not jump; equal to
  // copying the local values when both holders share a frame.
  float parentScale = root->Parent() ? root->Parent()->LossyScale().x : 1.0f;
  // Turns a world scale into a local one: a holder at 0.03 under a parent at 0.01 gives 3. A
  // parent scale of zero is replaced by 1 to avoid dividing by it.
  float scale = _dollHolder->LossyScale().x / (parentScale != 0 ? parentScale : 1.0f);
  root->SetLocalScale({scale, scale, 1});
  root->SetPosition(_dollHolder->Position());

  Ref<PrinceDrama> self(this);
  Tween::LocalMove(root, kHandBackPos, kHandBackTime);
  // Move and scale last equally long, so the callback on the scale serves for both.
  Tween::Scale(root, kHandBackScale, kHandBackTime).OnComplete([self] {
    if (self) self->OnHandedBack();
  });
}

void PrinceDrama::OnHandedBack() {
  HideTut();
  // Set before the call, so HandedBack() is already true for whatever DoneFaceWash runs.
  handedBack_ = true;
  if (GameController* game = FindManager<GameController>()) game->DoneFaceWash();
}
