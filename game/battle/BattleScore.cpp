// Battle, second half: the scoring, the bar, the sparkles, the final scores and the win.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle.h"
#include "game/battle/BoxChat.h"
#include "game/battle/TextValue.h"
#include "game/core/Configs.h"
#include "game/figures/DollController.h"

using namespace engine;
using DOLL_ANIM = Configs::DOLL_ANIM_STATE;
using SOUND = Configs::SOUND_INDEX;

namespace {

constexpr float kBarTime = 1;
constexpr float kStarDelay = 0.5f;
constexpr float kStarFlyTime = 0.7f;
constexpr float kStarRaise = 1;  // world units above the holder
constexpr float kStarLinger = 0.2f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.25f;
constexpr int kPulseLoops = 4;
constexpr float kBotLeaveTime = 1.2f;
constexpr float kMaskFadeTime = 0.7f;
constexpr float kVictoryLineDelay = 2.1f;
constexpr float kVictoryLineTail = 0.3f;

}  // namespace

float Battle::BarWidth(int playerScore, int botScore) {
  const int total = playerScore + botScore;
  // Nothing scored yet on either side: an even bar rather than a division by zero.
  const float share =
      total > 0 ? std::clamp(static_cast<float>(botScore) / static_cast<float>(total), 0.0f, 1.0f) : 0.5f;
  // The width grows with the bot's share. Scores of 30 for the player and 20 for the bot give 0.4,
  // so 65 + 0.4 * 570 = 293; an even share gives 350, the middle entry of kEnemyRange.
  return kEnemyRange.front() + share * (kEnemyRange.back() - kEnemyRange.front());
}

void Battle::TakeTheBattle() {
  SetShown(_battleProgress, true);
  SetShown(_vs, true);
  if (_mask) {
    _mask->GetNode()->SetActive(true);
    // A fade still running from an earlier battle would overwrite the alpha set next.
    Tween::Kill(_mask.Get());
    _mask->color.a = kMaskAlpha;
  }
  StartRoutine(ShowBoxChat(false));
  for (auto& frame : _listScoreFrame) SetShown(frame, false);
  StartRoutine(IncreasePlayerScore());
}

Routine Battle::IncreasePlayerScore() {
  // One draw picks both poses, so the dolls always get different ones.
  const bool botFirst = Random::Range(0, 2) == 0;
  if (_botDoll) _botDoll->ChangeAnimPose(botFirst ? DOLL_ANIM::ANIM_2 : DOLL_ANIM::ANIM_1);
  if (_playerDoll) _playerDoll->ChangeAnimPose(botFirst ? DOLL_ANIM::ANIM_1 : DOLL_ANIM::ANIM_2);
  StartRoutine(DelayPlaySoundNumberRun());
  for (int i = 0; i < _totalIncreaseTime; ++i) {
    co_await Wait(1);
    UpdatePlayerScore();
    // UpdatePlayerScore has just set both scores to their maxima, so the frames and the running
    // numbers agree. The win sequence starts from here, so it needs at least one tick.
    if (i == _totalIncreaseTime - 1) ShowScore();
  }
}

Routine Battle::DelayPlaySoundNumberRun() {
  co_await Wait(1);
  PlaySound(SOUND::NUMBER_RUN);
}

void Battle::UpdatePlayerScore() {
  ++_scoreIncTimeIndex;
  const int ticks = std::max(1, _totalIncreaseTime);
  // The upper bound is exclusive, which keeps the running score below its maximum. With a maximum
  // of 100 and 5 ticks, each step is 0 to 19, so four ticks reach at most 76 and the last tick
  // jumps to 100.
  const int playerStep = Random::Range(0, _playerMaxScore[0] / ticks);
  const int botStep = Random::Range(0, _playerMaxScore[1] / ticks);
  if (_scoreIncTimeIndex < _totalIncreaseTime) {
    _playerScore[0] += playerStep;
    _playerScore[1] += botStep;
  } else {
    _playerScore = _playerMaxScore;
  }
  for (size_t i = 0; i < _listScoreTextValue.size() && i < 2; ++i) {
    if (_listScoreTextValue[i]) _listScoreTextValue[i]->SetValue(_playerScore[i], false);
  }
  // The bar takes as long to move as the gap between ticks, so the last run may not be over. Two
  // runs at once would both set the width.
  if (_progressUpdate) StopRoutine(_progressUpdate);
  _progressUpdate = StartRoutine(UpdateProgress());
  StartRoutine(ShowStarEffect());
}

Routine Battle::UpdateProgress() {
  if (!_progressBar) co_return;
  Node* bar = _progressBar->GetNode();
  const float target = BarWidth(_playerScore[0], _playerScore[1]);
  // Starting from the width shown now, not from the last target, keeps the bar from jumping when a
  // run is cut short.
  const float start = bar->Size().x;
  const double began = Time::time();
  co_await NextFrame();
  for (;;) {
    // Whole microseconds, as the counters: summed frame steps drift by a hair.
    const double elapsed = std::round((Time::time() - began) * 1e6) / 1e6;
    const float t = std::clamp(static_cast<float>(elapsed / kBarTime), 0.0f, 1.0f);
    bar->SetSize({start + t * (target - start), kBarHeight});
    if (t >= 1) co_return;
    co_await NextFrame();
  }
}

Routine Battle::ShowStarEffect() {
  co_await Wait(kStarDelay);
  if (!_starEffect_Pref) co_return;
  if (_heartProgress.size() > 0) FlyStar(_dollHolder.Get(), _heartProgress[0].Get());
  if (_heartProgress.size() > 1) FlyStar(_botDollHolder.Get(), _heartProgress[1].Get());
}

void Battle::FlyStar(Node* from, Node* heart) {
  if (!from || !heart) return;
  Node* star = Instantiate(*_starEffect_Pref, GetNode(), false);
  if (!star) return;
  const Vec3 p = from->Position();
  star->SetPosition({p.x, p.y + kStarRaise, p.z});
  for (ParticleSystem* ps : star->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
  // The star may be destroyed in flight, so the completion checks this reference before touching
  // it. The heart's position is read once, at take-off.
  Ref<Node> ref(star);
  Tween::Move(star, heart->Position(), kStarFlyTime).SetEase(Ease::OutCubic).OnComplete([ref] {
    if (!ref) return;
    for (ParticleSystem* ps : ref->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
    // The delay leaves the stopped particles 0.2 s on screen before the node goes.
    Destroy(ref.Get(), kStarLinger);
  });
}

void Battle::ShowScore() {
  // The win is chained to the pulse of the first frame, so without that frame the battle does not
  // go on from here.
  if (_listScoreFrame.empty() || !_listScoreFrame[0]) return;
  for (size_t i = 0; i < _listCoreText.size() && i < 2; ++i) {
    if (_listCoreText[i]) _listCoreText[i]->text = std::to_string(_playerMaxScore[i]);
  }
  // The frames show the finals; the winner's pulses.
  for (auto& frame : _listScoreFrame) SetShown(frame, true);
  Ref<Battle> self(this);
  // An even number of yoyo loops brings the frame back to the scale it started from.
  Tween::Scale(_listScoreFrame[0].Get(), kPulseScale, kPulseTime)
      .SetLoops(kPulseLoops, LoopType::Yoyo)
      .OnComplete([self] {
        // A battle hidden during the pulse does not go on to the win.
        if (self && self->IsActiveAndEnabled()) self->StartRoutine(self->ShowWinEffect());
      });
  SetShown(_winLight, true);
}

// Runs the win on fixed waits while the bot's exit runs beside it as a tween. The exit takes 1.2 s
// and the mask's fade 0.7 s, so the hand-holding starts about 1.9 s after the bot sets off, just
// before the victory line at 2.1 s.
Routine Battle::ShowWinEffect() {
  co_await Wait(0.7);
  SetShown(_vs, false);
  SetShown(_battleProgress, false);
  PlaySound(SOUND::WIN);
  PlayEffect(1);
  co_await Wait(1.4);

  Ref<Battle> self(this);
  if (_botDollHolder) {
    Tween::LocalMoveX(_botDollHolder.Get(), _botDollHolderOutPos, kBotLeaveTime)
        .SetEase(Ease::OutSine)
        .OnComplete([self] {
          if (self) self->OnBotLeft();
        });
  } else {
    // With no holder to slide out, the rest of the ending still has to run.
    OnBotLeft();
  }
  co_await Wait(kVictoryLineDelay);
  if (!_listPlayerWinChatText.empty()) {
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(_listPlayerWinChatText.size())));
    // The clip list may be shorter than the text list; a line without a clip is typed in silence
    // and gets only the 0.3 s tail.
    auto clip = i < _listPlayerWinChatAudio.size() ? _listPlayerWinChatAudio[i] : nullptr;
    // Read before the clip is moved into TypeLine, which leaves the local pointer empty.
    const double length = clip ? clip->Length() : 0.0;
    TypeLine(0, _listPlayerWinChatText[i], std::move(clip));
    co_await Wait(length + kVictoryLineTail);
  }
  co_await ShowBoxChat(false);
}

void Battle::OnBotLeft() {
  SetShown(_botDollHolder, false);
  if (!_listScoreFrame.empty()) SetShown(_listScoreFrame[0], false);
  SetShown(_winLight, false);
  Ref<Battle> self(this);
  // The mask is switched off only once its fade is over, and the hand-holding follows in the same
  // step. TakeTheBattle switches it on again and restores its alpha for the next battle.
  auto handHolding = [self] {
    if (!self) return;
    if (self->_mask) self->_mask->GetNode()->SetActive(false);
    self->ShowHoldHandEffect();
  };
  if (!_mask) return handHolding();
  Tween::Fade(_mask.Get(), 0, kMaskFadeTime).OnComplete(handHolding);
}
