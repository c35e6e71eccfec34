/*
 * Plays a stream of comments beside a countdown, then hands the doll to the battle.
 * SetUpFakeOnline starts both; Effect adds a row, scrolls the list and calls itself again when the
 * scroll ends, until CountDown calls StopStream. Rows move between the pool and the comment list
 * instead of being destroyed. Routines and tweens carry the value of stream_ they started with and
 * quit once it has changed.
 */
#include "game/battle/FakeOnline.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/battle/Battle.h"
#include "game/battle/CommentFrame.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(FakeOnline)

void FakeOnline::Configure(TemplateReader& reader) {
  reader.Read("_commentFrameTemplate", _commentFrameTemplate);
  reader.Bind("_comments", _comments);
  reader.Bind("_framePool", _framePool);
  reader.Bind("_timeText", _timeText);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_battle", _battle);
}

void FakeOnline::OnDisable() {
  // When StopStream leads to this screen being hidden, the flag is already set and nothing is left
  // to stop.
  if (_isDoneEffect) return;
  // The scroll tweens would go on feeding rows to a screen nobody sees.
  _isDoneEffect = true;
  // This also ends the countdown, which would otherwise start the battle from a closed screen.
  ++stream_;
  if (_comments) Tween::Kill(_comments.Get());
}

std::vector<std::string> FakeOnline::CommentTexts() const {
  // Texts held here take precedence over those of the data store.
  if (!commentTexts_.empty()) return commentTexts_;
  if (DataController* data = FindManager<DataController>()) return data->_commentData;
  return {};
}

void FakeOnline::SetUpFakeOnline(Node* doll) {
  // Raised before anything starts, so routines left from an earlier setup see a different number
  // and quit.
  ++stream_;
  _doll = Ref<Node>(doll);
  if (doll && _dollHolder) doll->SetParent(_dollHolder.Get(), false);
  _chatY = kChatStartY;
  _isDoneEffect = false;
  shown_.clear();

  // Filled only while empty, so later setups reuse the rows.
  if (_framePool && _framePool->ChildCount() == 0 && _commentFrameTemplate) {
    for (int i = 0; i < _numberFrame; ++i) {
      if (Node* row = Instantiate(*_commentFrameTemplate, _framePool.Get(), false)) row->SetActive(false);
    }
  }
  _countDownTime = kCountDown;
  ShowCount();
  StartStream();
  StartRoutine(CountDown(stream_));
}

void FakeOnline::ShowCount() {
  if (!_timeText) return;
  _timeText->text = _countDownTime == 0 ? "Done" : "0:" + std::to_string(_countDownTime);
}

void FakeOnline::StartStream() {
  // Rows left from an interrupted stream go back to the pool before the list returns to its start.
  ReturnAllFrames();
  if (_comments) _comments->SetAnchoredPosition({0, 0});
  _tempIndexCmt.clear();
  const int n = static_cast<int>(CommentTexts().size());
  for (int i = 0; i < n; ++i) _tempIndexCmt.push_back(i);
  StartRoutine(FirstEffect(stream_));
}

Routine FakeOnline::FirstEffect(int token) {
  co_await Wait(kFirstCommentDelay);
  if (token == stream_ && !_isDoneEffect) Effect();
}

void FakeOnline::Effect() {
  const float duration = Random::Range(kMinScroll, kMaxScroll);
  Node* frame = TakeFrame();
  if (_comments) Tween::Kill(_comments.Get());

  const std::vector<std::string> texts = CommentTexts();
  // The indices are refilled only when used up, so each comment is shown once before any comes
  // round again.
  if (_tempIndexCmt.empty()) {
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) _tempIndexCmt.push_back(i);
  }
  if (!_tempIndexCmt.empty()) {
    const int at = Random::Range(0, static_cast<int>(_tempIndexCmt.size()));
    const size_t index = static_cast<size_t>(_tempIndexCmt[static_cast<size_t>(at)]);
    _tempIndexCmt.erase(_tempIndexCmt.begin() + at);
    shown_.push_back(texts[index]);
    if (auto* row = frame ? frame->GetComponent<CommentFrame>() : nullptr) row->SetInfoCommentFrame(texts[index]);
  }

  // The target adds up over the passes, so each scroll carries on from the last one.
  _chatY += kRowStep;
  if (!_comments) return;
  Ref<FakeOnline> self(this);
  const int token = stream_;
  Tween::AnchorPosY(_comments.Get(), _chatY, duration).SetEase(Ease::OutSine).OnComplete([self, token] {
    if (self && self->stream_ == token && !self->_isDoneEffect) self->Effect();
  });
}

Node* FakeOnline::TakeFrame() {
  Node* frame = nullptr;
  if (!_framePool || _framePool->ChildCount() == 0) {
    if (!_commentFrameTemplate) return nullptr;
    frame = Instantiate(*_commentFrameTemplate, nullptr, false);
    // The pool ran dry, so the count grows with the extra row, which joins the pool when it is
    // returned.
    ++_numberFrame;
  } else {
    frame = _framePool->GetChild(_framePool->ChildCount() - 1);
  }
  if (!frame) return nullptr;
  if (_comments) frame->SetParent(_comments.Get(), false);
  // The newest comment goes to the end of the list.
  frame->SetAsLastSibling();
  frame->SetActive(true);
  return frame;
}

void FakeOnline::ReturnFrame(Node* frame) {
  if (!frame) return;
  if (_framePool) frame->SetParent(_framePool.Get(), false);
  frame->SetActive(false);
}

void FakeOnline::ReturnAllFrames() {
  if (!_comments) return;
  // Walks backwards because moving a row to the pool shortens the list; going forwards would skip
  // rows.
  for (int i = _comments->ChildCount() - 1; i >= 0; --i) ReturnFrame(_comments->GetChild(i));
}

Routine FakeOnline::CountDown(int token) {
  for (;;) {
    co_await Wait(1);
    if (token != stream_) co_return;
    --_countDownTime;
    // Zero still gets a full second as "Done", and the stream stops on the tick after it. A count
    // of 2 shows 1, then "Done", and ends at the third second.
    if (_countDownTime >= 0) {
      ShowCount();
      continue;
    }
    _countDownTime = 0;
    StopStream();
    co_return;
  }
}

void FakeOnline::StopStream() {
  // Set first, so neither a pending scroll nor OnDisable acts on a stream that is already ending.
  _isDoneEffect = true;
  if (_comments) Tween::Kill(_comments.Get());
  ReturnAllFrames();
  // Last: the battle hides this screen.
  if (_battle) _battle->DoTheBattle(_doll.Get());
}
