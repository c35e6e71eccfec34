// Battle, first half: set-up, the bot's outfit, the hand-over from the live stream, the
// entrance, the talk, the hand-holding, the hearts and the ways out.
#include "game/battle/Battle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/QN_Data.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleUI.h"
#include "game/battle/BoxChat.h"
#include "game/battle/FakeOnline.h"
#include "game/battle/TextValue.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/photos/Capture.h"

using namespace engine;
using DOLL_ANIM = Configs::DOLL_ANIM_STATE;
using PRINCE_ANIM = Configs::PRINCE_ANIM;
using SOUND = Configs::SOUND_INDEX;

POMELLE_REGISTER_COMPONENT(Battle)

namespace {

constexpr float kMoveEffectDelay = 0.5f;
constexpr float kPrinceWalkTime = 1.5f;
constexpr float kPlayerStepTime = 0.7f;
// The player steps as far left of centre as the bot stands right of it, at kBotStandX.
constexpr float kPlayerStepX = -150;
constexpr float kBotWalkTime = 1.2f;
constexpr float kBotStandX = 150;
constexpr float kLineWait = 3;
constexpr float kHoldHandTime = 0.7f;
constexpr float kHoldHandDollX = -188;
constexpr Vec3 kHoldHandPrincePos{205, 66, 0};
constexpr int kPrinceSkins = 4;

// Each path keeps its slot even when its clip fails to load, so clip i stays with text i.
std::vector<std::shared_ptr<AudioClip>> LoadClips(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& path : paths) clips.push_back(Audio::LoadClip(path));
  return clips;
}

}  // namespace

void Battle::Configure(TemplateReader& reader) {
  reader.Bind("_botDoll", _botDoll);
  reader.Bind("_progressBar", _progressBar);
  reader.Bind("_dollHolderRoot", _dollHolderRoot);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_botDollHolder", _botDollHolder);
  reader.Bind("_princeHolder", _princeHolder);
  reader.Bind("_battleProgress", _battleProgress);
  reader.Bind("_nextBtn", _nextBtn);
  reader.Bind("_listScoreFrame", _listScoreFrame);
  reader.Bind("_listCoreText", _listCoreText);
  reader.Bind("_listScoreTextValue", _listScoreTextValue);
  reader.Bind("_listEffect", _listEffect);
  reader.Bind("_vs", _vs);
  reader.Bind("_capture", _capture);
  reader.Bind("_shadowPlayerDoll", _shadowPlayerDoll);
  reader.Bind("_mask", _mask);
  reader.Bind("_winLight", _winLight);
  reader.Bind("_boxChatArray", _boxChatArray);
  reader.Read("_listChatText", _listChatText);
  reader.Read("_listChatAudio", chatAudioPaths_);
  reader.Bind("_prince", _prince);
  reader.Bind("_battleUI", _battleUI);
  reader.Read("_listPlayerWinChatText", _listPlayerWinChatText);
  reader.Read("_listPlayerWinChatAudio", winAudioPaths_);
  reader.Bind("_fakeOnline", _fakeOnline);
  reader.Read("_starEffect_Pref", _starEffect_Pref);
  reader.Bind("_heartProgress", _heartProgress);
}

void Battle::Awake() {
  // Only the height is changed here; SetUpBattle later sets x and keeps this y.
  for (Node* holder : {_dollHolder.Get(), _botDollHolder.Get()}) {
    if (!holder) continue;
    Vec3 p = holder->LocalPosition();
    holder->SetLocalPosition({p.x, kHolderY, p.z});
  }
  if (_listChatAudio.empty()) _listChatAudio = LoadClips(chatAudioPaths_);
  if (_listPlayerWinChatAudio.empty()) _listPlayerWinChatAudio = LoadClips(winAudioPaths_);
  if (_nextBtn) {
    if (auto* button = _nextBtn->GetComponent<Button>()) button->onClick.Add([this] { OnClickNext(); });
  }
  if (_fakeOnline && !_fakeOnline->_battle) _fakeOnline->_battle = Ref<Battle>(this);
}

void Battle::Show(bool isShow) { GetNode()->SetActive(isShow); }

bool Battle::IsShown() const { return GetNode()->ActiveSelf(); }

// A count of 0 or 1 still qualifies, 2 does not, and the remote switch must be on as well.
// DoTheBattle and MoveEffect each ask afresh: the first skips the battle UI on a yes, the second
// goes to the hand-holding.
bool Battle::IsFirstDollBattle() {
  return UserData::DollCompletedCount() <= 1 && QuorinSDK::QN_Data::GetBoolData("first_doll_battle");
}

void Battle::PlaySound(SOUND sound) const {
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(sound, 1);
}

void Battle::SetShown(const Ref<Node>& node, bool isShow) {
  if (node) node->SetActive(isShow);
}

void Battle::PlayEffect(size_t index) {
  if (index >= _listEffect.size() || !_listEffect[index]) return;
  _listEffect[index]->SetActive(true);
  for (ParticleSystem* p : _listEffect[index]->GetComponentsInChildren<ParticleSystem>(true)) {
    // Clearing first removes particles left from an earlier run, so the effect starts from
    // nothing.
    p->Clear();
    p->Play();
  }
}

void Battle::StopEffect(size_t index) {
  if (index >= _listEffect.size() || !_listEffect[index]) return;
  for (ParticleSystem* p : _listEffect[index]->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(true);
}

void Battle::ShowBubble(size_t index, bool isShow) {
  if (index < _boxChatArray.size() && _boxChatArray[index]) _boxChatArray[index]->GetNode()->SetActive(isShow);
}

// Does nothing when the bubble is missing. The clip may be null, for a text that has no audio of
// its own.
void Battle::TypeLine(size_t bubble, const std::string& text, std::shared_ptr<AudioClip> clip) {
  if (bubble >= _boxChatArray.size() || !_boxChatArray[bubble]) return;
  ShowBubble(bubble, true);
  _boxChatArray[bubble]->SetTextEffect(text, std::move(clip));
}

// Puts every part back to its starting state, then hands over to the live stream, or straight to
// DoTheBattle when there is none. A null doll is accepted, and the scene is then set up without a
// player doll.
void Battle::SetUpBattle(DollController* doll) {
  Show(true);
  StopAllRoutines();
  _progressUpdate = {};
  // Tweens are killed before the holders are placed below. One left running would drag its holder
  // away from the new position, and its completion could start the talk of the old battle in this
  // one.
  for (Node* n : {_dollHolder.Get(), _botDollHolder.Get(), _princeHolder.Get()}) {
    if (n) Tween::Kill(n);
  }

  // A battle set up again mid-way: nothing of the last one may finish into this one.
  if (_mask) Tween::Kill(_mask.Get());
  for (auto& frame : _listScoreFrame) {
    if (!frame) continue;
    Tween::Kill(frame.Get());
    frame->SetLocalScale({1, 1, 1});
    frame->SetActive(false);
  }
  SetShown(_nextBtn, false);
  for (auto& label : _listScoreTextValue) {
    if (label) label->SetValue(0, true);
  }
  for (size_t i = 0; i < _listEffect.size(); ++i) StopEffect(i);
  SetShown(_vs, false);

  const float canvasWidth = LayoutDefaults::CanvasSize(FindManager<DataController>()).x;
  // The bot waits beyond the right edge: a canvas 1080 wide puts it at 540 plus the margin, with x
  // measured from the centre.
  _botDollHolderOutPos = canvasWidth * 0.5f + kBotOutMargin;
  if (_dollHolder) _dollHolder->SetLocalPosition({0, _dollHolder->LocalPosition().y, 0});
  if (_botDollHolder) {
    _botDollHolder->SetLocalPosition({_botDollHolderOutPos, _botDollHolder->LocalPosition().y, 0});
    _botDollHolder->SetActive(false);
  }
  SetShown(_battleProgress, false);

  _playerDoll = Ref<DollController>(doll);
  if (doll && _dollHolder) {
    doll->node().SetParent(_dollHolder.Get(), false);
    doll->node().SetSiblingIndex(1);
  }

  SetShown(_shadowPlayerDoll, false);
  if (_mask) _mask->GetNode()->SetActive(false);
  SetShown(_winLight, false);
  for (size_t i = 0; i < _boxChatArray.size(); ++i) ShowBubble(i, false);

  if (_prince) _prince->ChangeAnim(PRINCE_ANIM::IDLE);
  if (_princeHolder) {
    _princeHolder->SetActive(false);
    // Half the canvas plus half the prince's own size puts him just outside the right edge.
    _princeHolder->SetLocalPosition({(canvasWidth + kPrinceHolderSize) * 0.5f, kPrinceY, 0});
    _princeHolder->SetLocalScale({kPrinceStartScale, kPrinceStartScale, kPrinceStartScale});
  }

  const int a = Random::Range(80, 91);
  // Random::Range leaves out its upper bound, so a is 80 to 90 and b is 1 to 10. Entry 0 therefore
  // always gets the higher maximum: a = 85 and b = 4 give 89 against 85. The totals stay within 81
  // to 100.
  const int b = Random::Range(1, 11);
  _playerScore = {0, 0};
  _playerMaxScore = {a + b, a};
  _scoreIncTimeIndex = 0;
  // The duration is rounded to a whole number before the subtraction, so 10 would give 8.
  _totalIncreaseTime = static_cast<int>(std::nearbyint(kDuration)) - 2;
  // -1 means no line has been drawn yet; ShowBoxChat tests for it before using the value as an
  // index.
  chatLines_ = {-1, -1};

  DressBot();

  if (_battleUI) _battleUI->GetNode()->SetActive(false);
  if (_fakeOnline) {
    _fakeOnline->GetNode()->SetActive(true);
    _fakeOnline->SetUpFakeOnline(doll ? doll->GetNode() : nullptr);
  } else {
    DoTheBattle(doll ? doll->GetNode() : nullptr);
  }
}

// The fallback outfit stands when there is no DataController or its list of combinations is empty.
// Otherwise each combination can be drawn, as the range ends before n.
void Battle::DressBot() {
  std::string code = kFallbackBotSkin;
  DataController* data = FindManager<DataController>();
  if (data && !data->_comboSetSkinData.empty()) {
    const int n = static_cast<int>(data->_comboSetSkinData.size());
    code = data->_comboSetSkinData[static_cast<size_t>(Random::Range(0, n))];
  }
  if (_botDoll) _botDoll->SetDollData(DataController::ConvertStringToListSkinData(code));
}

void Battle::DoTheBattle(Node* doll) {
  // SetUpBattle has done this already, but the live stream was given the doll's node in between.
  // Repeating it makes sure the doll is under the holder before the tweens move that holder.
  if (doll && _dollHolder) {
    doll->SetParent(_dollHolder.Get(), false);
    doll->SetSiblingIndex(1);
  }
  if (_fakeOnline) _fakeOnline->GetNode()->SetActive(false);
  if (IsFirstDollBattle() || !_battleUI) {
    StartRoutine(DelayMoveEffect());
    return;
  }
  _battleUI->GetNode()->SetActive(true);
  Ref<Battle> self(this);
  // The callback may come after this battle is gone or hidden, so it holds a Ref and checks it,
  // and starts the routine only on an active component.
  _battleUI->SetUpBattleUI([self] {
    if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->DelayMoveEffect());
  });
}

Routine Battle::DelayMoveEffect() {
  co_await Wait(kMoveEffectDelay);
  MoveEffect();
}

// Chooses between two scenes. The first doll battle goes straight to the hand-holding and never
// brings the bot in. Otherwise the prince walks to the centre while the player steps aside, and
// each later step starts when the one before it completes: player, bot, talk.
void Battle::MoveEffect() {
  SetShown(_princeHolder, true);
  StopEffect(3);
  if (_prince) _prince->SetSkin(Random::Range(0, kPrinceSkins));
  if (IsFirstDollBattle()) {
    if (_prince) _prince->ChangeAnim(PRINCE_ANIM::IDLE);
    ShowHoldHandEffect();
    return;
  }
  if (_prince) _prince->ChangeAnim(PRINCE_ANIM::THINKING);
  if (_princeHolder) Tween::LocalMoveX(_princeHolder.Get(), 0, kPrinceWalkTime).SetEase(Ease::InOutSine);
  Ref<Battle> self(this);
  auto botWalksIn = [self] {
    if (!self || !self->_botDollHolder) return;
    self->_botDollHolder->SetActive(true);
    Tween::LocalMoveX(self->_botDollHolder.Get(), kBotStandX, kBotWalkTime).SetEase(Ease::OutSine).OnComplete([self] {
      if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->ShowBoxChat(true));
    });
  };
  if (!_dollHolder) return botWalksIn();
  // The player's 0.7 s and the bot's 1.2 s make 1.9 s before the talk starts, by which time the
  // prince's 1.5 s walk, running alongside, is over.
  Tween::LocalMoveX(_dollHolder.Get(), kPlayerStepX, kPlayerStepTime).SetEase(Ease::OutSine).OnComplete(botWalksIn);
}

// Bubble 1 speaks first, bubble 0 follows 3 s later, and after another 3 s the contest begins.
// With no texts the waits still run and the battle goes on without talk. Passing false only hides
// the bubbles, after the same one-frame delay.
Routine Battle::ShowBoxChat(bool show) {
  co_await NextFrame();
  if (!show) {
    for (size_t i = 0; i < _boxChatArray.size(); ++i) ShowBubble(i, false);
    co_return;
  }
  std::vector<int> lines;
  for (size_t i = 0; i < _listChatText.size(); ++i) lines.push_back(static_cast<int>(i));
  auto clipOf = [this](int i) {
    // There may be fewer clips than texts; a text beyond the end gets a null clip.
    return static_cast<size_t>(i) < _listChatAudio.size() ? _listChatAudio[static_cast<size_t>(i)] : nullptr;
  };
  if (!lines.empty()) {
    const int p = Random::Range(0, static_cast<int>(lines.size()));
    chatLines_[0] = lines[static_cast<size_t>(p)];
    // Removing the drawn line keeps the two speakers apart: from 0, 1, 2 a first draw of 1 leaves
    // 0 and 2 for the second.
    lines.erase(lines.begin() + p);
    // One line only: both dolls say it rather than the bot keeping silent.
    chatLines_[1] =
        lines.empty() ? chatLines_[0] : lines[static_cast<size_t>(Random::Range(0, static_cast<int>(lines.size())))];
    TypeLine(1, _listChatText[static_cast<size_t>(chatLines_[1])], clipOf(chatLines_[1]));
  }
  co_await Wait(kLineWait);
  if (chatLines_[0] >= 0) TypeLine(0, _listChatText[static_cast<size_t>(chatLines_[0])], clipOf(chatLines_[0]));
  co_await Wait(kLineWait);
  TakeTheBattle();
}

void Battle::ShowHoldHandEffect() {
  // Three tweens must end before the scene goes on: one on the player's holder and two on the
  // prince's. The count is shared because each tween holds its own copy of the callback.
  auto pending = std::make_shared<int>(3);
  Ref<Battle> self(this);
  auto done = [self, pending] {
    // Only the third call gets past this line, so the poses change and the hearts start once.
    if (--*pending > 0 || !self) return;
    if (self->_prince) self->_prince->ChangeAnim(PRINCE_ANIM::CHOOSE);
    if (self->_playerDoll) self->_playerDoll->ChangeAnimPose(DOLL_ANIM::HOLD_HAND);
    if (self->IsActiveAndEnabled()) self->StartRoutine(self->HeartEffect());
  };
  if (_dollHolder)
    Tween::LocalMoveX(_dollHolder.Get(), kHoldHandDollX, kHoldHandTime).OnComplete(done);
  else
    done();
  if (_princeHolder) {
    Tween::Scale(_princeHolder.Get(), 1.0f, kHoldHandTime).OnComplete(done);
    Tween::LocalMove(_princeHolder.Get(), kHoldHandPrincePos, kHoldHandTime).SetEase(Ease::OutSine).OnComplete(done);
  } else {
    // A missing prince holder has to answer for both of its tweens, or the count would never reach
    // zero. The player's branch does the same with one call.
    done();
    done();
  }
}

// Counted from the start, effect 2 plays at 1.1 s, effects 3 and 4 at 1.7 s, and the next button
// and the capture UI appear at 3.9 s.
Routine Battle::HeartEffect() {
  co_await Wait(1.1);
  PlayEffect(2);
  co_await Wait(0.6);
  PlayEffect(3);
  PlayEffect(4);
  co_await Wait(1.4);
  co_await Wait(0.8);  // the win effect's own wait
  SetShown(_nextBtn, true);
  if (_capture) _capture->JustShowUI();
}

void Battle::OnClickNext() {
  // One press leads on; a second one during the cover would start the next doll twice.
  if (_nextBtn && !_nextBtn->ActiveSelf()) return;
  // Hidden before DoneGame is called, so the test above already turns away any press that follows.
  SetShown(_nextBtn, false);
  PlaySound(SOUND::BUTTON);
  if (GameController* game = FindManager<GameController>()) game->DoneGame();
}

void Battle::BackPlayerDollToGamePlay() {
  DollController* doll = _playerDoll.Get();
  // With no doll held, the shadow and the parents stay as they are, which makes a repeated call
  // harmless.
  if (!doll) return;
  if (_dollHolderRoot) {
    doll->node().SetParent(_dollHolderRoot.Get(), false);
    doll->node().SetSiblingIndex(1);
  }
  SetShown(_shadowPlayerDoll, true);
  // Forgetting the doll ends this battle's hold on it, so ShowHoldHandEffect can no longer change
  // its pose. This happens even when there is no root to move it to.
  _playerDoll = {};
}
