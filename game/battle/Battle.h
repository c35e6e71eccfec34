#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs.h"

namespace engine {
class AudioClip;
class Image;
class Node;
class Template;
class Text;
}  // namespace engine
class BattleUI;
class BoxChat;
class Capture;
class DollController;
class FakeOnline;
class PrinceController;
class TextValue;

// The fashion battle after the photo: the live stream, the intro overlay, the prince and a bot
// doll walking in, a line each, five score ticks with the bot's share bar, the win, the bot
// leaving, the prince taking the player's doll by the hand, hearts, and the Next button. The
// player's doll always wins, by 1 to 10 points. While at most one doll is completed and
// "first_doll_battle" is on, only the hand-holding, the hearts and the Next button play.
//
// One object serves every battle of the run; SetUpBattle starts it again. It lends the player's
// doll from the gameplay's holder and BackPlayerDollToGamePlay gives it back as it was.
//
// Template properties: bindings for the scene references below (the gameplay's holder and
// shadow too), "_starEffect_Pref" (template), and the line lists "_listChatText" with
// "_listChatAudio", "_listPlayerWinChatText" with "_listPlayerWinChatAudio" (clip paths).
class Battle : public engine::Component {
 public:
  static constexpr float kHolderY = 76;
  static constexpr float kDuration = 7;
  static constexpr float kPrinceHolderSize = 290;
  static constexpr float kBotOutMargin = 145 + 50;
  static constexpr float kPrinceY = 138;
  static constexpr float kPrinceStartScale = 0.8f;
  static constexpr std::array<float, 3> kEnemyRange{65, 350, 635};
  static constexpr float kBarHeight = 35;
  static constexpr float kMaskAlpha = 0.7f;
  static constexpr const char* kFallbackBotSkin = "00172914ne  ne00000000000000";

  // Scene references.
  engine::Ref<DollController> _botDoll;
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::Node> _dollHolderRoot;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<engine::Node> _botDollHolder;
  engine::Ref<engine::Node> _princeHolder;
  engine::Ref<engine::Node> _battleProgress;
  engine::Ref<engine::Node> _nextBtn;
  std::vector<engine::Ref<engine::Node>> _listScoreFrame;
  std::vector<engine::Ref<engine::Text>> _listCoreText;
  std::vector<engine::Ref<TextValue>> _listScoreTextValue;
  std::vector<engine::Ref<engine::Node>> _listEffect;
  engine::Ref<engine::Node> _vs;
  engine::Ref<Capture> _capture;
  engine::Ref<engine::Node> _shadowPlayerDoll;
  engine::Ref<engine::Image> _mask;
  engine::Ref<engine::Node> _winLight;
  std::vector<engine::Ref<BoxChat>> _boxChatArray;
  std::vector<std::string> _listChatText;
  std::vector<std::shared_ptr<engine::AudioClip>> _listChatAudio;
  engine::Ref<PrinceController> _prince;
  engine::Ref<BattleUI> _battleUI;
  std::vector<std::string> _listPlayerWinChatText;
  std::vector<std::shared_ptr<engine::AudioClip>> _listPlayerWinChatAudio;
  engine::Ref<FakeOnline> _fakeOnline;
  std::shared_ptr<engine::Template> _starEffect_Pref;
  std::vector<engine::Ref<engine::Node>> _heartProgress;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpBattle(DollController* doll);
  void DoTheBattle(engine::Node* doll);
  void OnClickNext();
  void BackPlayerDollToGamePlay();

  void Show(bool isShow);
  bool IsShown() const;

  // Read-only views for tests.
  std::array<int, 2> PlayerScore() const { return _playerScore; }
  std::array<int, 2> PlayerMaxScore() const { return _playerMaxScore; }
  int ScoreTicks() const { return _scoreIncTimeIndex; }
  int TotalIncreaseTime() const { return _totalIncreaseTime; }
  float BotDollHolderOutPos() const { return _botDollHolderOutPos; }
  DollController* PlayerDoll() const { return _playerDoll.Get(); }
  // Whether this battle takes the short first-doll path.
  static bool IsFirstDollBattle();
  // The bar's width for running scores (player, bot); one half when both are 0.
  static float BarWidth(int playerScore, int botScore);
  // The two different pre-battle lines of this battle (player, bot), once drawn.
  std::array<int, 2> ChatLines() const { return chatLines_; }

 private:
  void DressBot();
  void PlayEffect(size_t index);
  void StopEffect(size_t index);
  void ShowBubble(size_t index, bool isShow);
  void TypeLine(size_t bubble, const std::string& text, std::shared_ptr<engine::AudioClip> clip);
  engine::Routine DelayMoveEffect();
  void MoveEffect();
  engine::Routine ShowBoxChat(bool show);
  void TakeTheBattle();
  engine::Routine IncreasePlayerScore();
  engine::Routine DelayPlaySoundNumberRun();
  void UpdatePlayerScore();
  engine::Routine UpdateProgress();
  engine::Routine ShowStarEffect();
  void FlyStar(engine::Node* from, engine::Node* heart);
  void ShowScore();
  engine::Routine ShowWinEffect();
  void OnBotLeft();
  void ShowHoldHandEffect();
  engine::Routine HeartEffect();
  void PlaySound(Configs::SOUND_INDEX sound) const;
  static void SetShown(const engine::Ref<engine::Node>& node, bool isShow);

  std::array<int, 2> _playerScore{0, 0};
  std::array<int, 2> _playerMaxScore{0, 0};
  // Ticks: the duration rounded (halves to even) less the two seconds before the first tick.
  int _totalIncreaseTime = 5;
  int _scoreIncTimeIndex = 0;
  engine::RoutineHandle _progressUpdate;
  float _botDollHolderOutPos = 0;
  engine::Ref<DollController> _playerDoll;
  std::array<int, 2> chatLines_{-1, -1};
  std::vector<std::string> chatAudioPaths_, winAudioPaths_;
};
