#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/core/CanvasSizeWatch.h"
#include "game/ui/Scene.h"

namespace engine {
struct KeyPress;
class Button;
class Node;
class Template;
}  // namespace engine
class DollSelection;
class DollSelectionContent;
class SettingsPanel;

// The home screen: the doll carousel, play, the drop-down settings panel, the album and the
// daily-reward button. Made by each UIManager::ShowHome and destroyed when play starts.
//
// Playing the doll in progress continues it; an earlier doll starts again from the first step,
// after a warning when it was dressed before.
class Home : public Scene {
 public:
  engine::Ref<engine::Node> _playButton;
  engine::Ref<SettingsPanel> _settingsPanel;
  engine::Ref<engine::Node> _redDot;
  engine::Ref<engine::Node> _dailyRewardBtn;
  engine::Ref<engine::Node> _homeTutHand;
  std::vector<engine::Ref<engine::Node>> _listMoveY;
  std::shared_ptr<engine::Template> _dollSelection_Pref;
  engine::Ref<DollSelectionContent> _dollSelectionContent;
  int _tempCurrentDollIndex = 0;
  // An entry per doll in index order. Only entries near the selection have a node (a windowed
  // row): the others read as none until the selection comes near them.
  std::vector<engine::Ref<DollSelection>> _listDoll;

  static constexpr float kCoverHold = 0.4f;
  static constexpr float kPlayWait = 0.01f;
  static constexpr float kPageBackWait = 0.6f;
  static constexpr float kScaleTime = 0.5f;
  // Entries within this distance of the selection carry a figure.
  static constexpr int kFigureReach = 2;
  // Entries within this distance of the selection have a node: the three on screen, the ones a
  // page move brings in, and one more so that a figure's entry always exists.
  static constexpr int kEntryReach = 3;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  // A new canvas width: the carousel's spacing and page place follow it.
  void Update() override;

  void SetUpHome();
  void SetUpForShowCollap();
  void SetDailyRewardBtn();

  void OnClickPlay();
  void OnClickSetting();
  void OnClickAlbum();
  void OnClickDailyReward();
  void OnClickWardrobe();
  void ToggleVibrate();
  void ToggleSound();
  void ToggleMusic();
  // A press outside the settings controls closes the open panel.
  void OffToggleSetting();
  void ToggleSetting(bool isForceOff);

  void CheckLayout();
  void CheckScaleDoll();
  void SetAnimRandomCurrentDoll();

  bool IsClickedPlay() const { return _isClickedPlay; }
  bool SettingState() const;
  bool EnableToggleSetting() const;
  bool DailyRewardPulsing() const { return _dailyRewardSequence.IsActive(); }
  bool SubscribedToSettingCallback() const;

 private:
  CanvasSizeWatch canvasWatch_;
  // Left and Right (A and D) page the carousel as its arrows do.
  bool OnKey(const engine::KeyPress& key);
  void BuildCarousel();
  // Makes the entries near the selection and destroys the others, keeping the row in index order.
  void WindowEntries();
  DollSelection* MakeEntry(int index);
  void ShowPlayButtonEffect();
  void KillTweenBtn();
  void StartDailyRewardPulse();
  engine::Routine PlayAfter(float wait);
  void PlayWithResetDoll();
  void GoToGamePlay();
  // The wipe, with `behindCover` run while it hides the screen.
  void CoverAndRun(std::function<void()> behindCover);

  engine::Ref<engine::Button> _settingButton;
  engine::Ref<engine::Button> _albumButton;
  engine::Ref<engine::Button> wardrobeButton_;
  std::string editWarning_;  // asked before a finished doll is dressed again
  bool _isClickedPlay = false;
  int windowFrom_ = 0, windowTo_ = -1;  // the entries that have a node
  engine::Sequence _dailyRewardSequence;
};
