#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
class Template;
class Text;
}  // namespace engine
class Battle;

// The live stream before a battle: the player's doll alone on screen, a three-second countdown
// and a stream of audience comments scrolling up, one per scroll step, each comment text once
// per cycle. When the countdown is over the stream stops and the battle takes the doll.
//
// Rows come from a pool made once (16 rows) that only grows when a stream needs more.
//
// Template properties: "_commentFrameTemplate" (a CommentFrame template), bindings "_comments"
// (the rows' container, stacking rows downwards from its top), "_framePool", "_timeText",
// "_dollHolder", "_battle".
class FakeOnline : public engine::Component {
 public:
  static constexpr float kChatStartY = 10;
  static constexpr float kRowStep = 82;
  static constexpr float kFirstCommentDelay = 0.8f;
  static constexpr float kMinScroll = 0.1f, kMaxScroll = 0.6f;
  static constexpr int kCountDown = 3;

  std::shared_ptr<engine::Template> _commentFrameTemplate;
  engine::Ref<engine::Node> _comments;
  engine::Ref<engine::Node> _framePool;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<Battle> _battle;

  void Configure(engine::TemplateReader& reader) override;
  // Hidden mid-stream (the player went home): the stream stops without starting the battle.
  void OnDisable() override;

  // Runs the live phase with `doll` and ends by calling Battle::DoTheBattle(doll); the caller has
  // shown this screen.
  void SetUpFakeOnline(engine::Node* doll);

  // Comment texts in use; the data store's list unless a test sets its own.
  std::vector<std::string> CommentTexts() const;
  void SetCommentTexts(std::vector<std::string> texts) { commentTexts_ = std::move(texts); }

  bool IsDoneEffect() const { return _isDoneEffect; }
  int CountDownTime() const { return _countDownTime; }
  int NumberFrame() const { return _numberFrame; }
  float ChatY() const { return _chatY; }
  // Texts of the comments shown in this stream, oldest first.
  const std::vector<std::string>& ShownComments() const { return shown_; }

 private:
  void StartStream();
  void Effect();
  engine::Node* TakeFrame();
  void ReturnFrame(engine::Node* frame);
  void ReturnAllFrames();
  void StopStream();
  void ShowCount();
  engine::Routine CountDown(int token);
  engine::Routine FirstEffect(int token);

  float _chatY = kChatStartY;
  int _numberFrame = 16;
  bool _isDoneEffect = true;
  int _countDownTime = 0;
  std::vector<int> _tempIndexCmt;
  engine::Ref<engine::Node> _doll;
  std::vector<std::string> commentTexts_;
  std::vector<std::string> shown_;
  // Each set-up starts a new stream; routines of an older one end when they see a new token.
  int stream_ = 0;
};
