#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/CanvasSizeWatch.h"
#include "game/core/Configs.h"
#include "game/core/Singleton.h"
#include "game/data/CurrentDollData.h"
#include "game/gameplay/PickHistory.h"

namespace engine {
class GridLayoutGroup;
class Button;
class Image;
class Node;
class ScrollRect;
class Sprite;
class Template;
class Text;
struct KeyPress;
}  // namespace engine
class Battle;
class BGItem;
class Capture;
class DollController;
class Item;
class NextPrevStepBtn;
class PrinceDrama;
class Progress;
class ScrollRectController;
class SettingsPanel;
class StepCompleted;

// Runs the dress-up screen: sets the gameplay up for the current doll, fills and slides the item
// panel, dresses the doll with the tapped item and records the outfit, the background step, the
// screen's small settings panel, the doll framing, and the moves between steps up to the photo,
// the battle and the next doll.
//
// Sits on the root of the screen's template ("UI/GamePlay/GamePlay"), which binds the references
// below by path. Without a screen (a bare component) every operation still keeps the flags and
// preferences right, so the ads managers can rely on it alone.
class GameController : public Singleton<GameController> {
 public:
  using Callback = std::function<void()>;
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using PROGRESS_TYPE = Configs::PROGRESS_TYPE;

  bool isFirstShowCollap = true;  // the first collapsible banner of the run is still to come
  bool IsIngame = false;          // the dress-up screen is in use

  // Scene references (bound by the screen template).
  engine::Ref<StepCompleted> _stepCompleted;
  engine::Ref<engine::Node> _itemsContent;
  engine::Ref<engine::Node> _bgContent;
  std::shared_ptr<engine::Template> _item_Pref;
  engine::Ref<engine::Node> _itemsFrame;
  engine::Ref<DollController> _doll;
  engine::Ref<Progress> _progress;
  std::vector<std::shared_ptr<engine::Sprite>> _listBGSprites;
  std::vector<std::shared_ptr<engine::Sprite>> _listBgPreviewSprites;
  std::shared_ptr<engine::Template> _bgItem_Pref;
  engine::Ref<engine::Image> _bg;
  engine::Ref<ScrollRectController> _itemFrameScroll;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<NextPrevStepBtn> _nextBtn, _prevBtn;
  engine::Ref<Capture> _capture;
  engine::Ref<Battle> _battle;
  engine::Ref<engine::GridLayoutGroup> _itemContentLayout;
  engine::Ref<SettingsPanel> _settingsPanel;
  engine::Ref<engine::Node> _stage;
  std::vector<engine::Ref<engine::Node>> _listHideForPrince;
  engine::Ref<PrinceDrama> _princeDrama;
  engine::Ref<engine::Node> _effBG;
  engine::Ref<engine::Text> _beforeAfterText;
  std::vector<engine::Ref<engine::Node>> _listMoveY;
  engine::Ref<engine::Node> _bannerFrame;

  static constexpr float kTileWidth = 130;
  static constexpr float kFramingTime = 0.8f;
  static constexpr float kPanelGap = 20;
  static constexpr float kStageReferenceHeight = 1280;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Set-up and item choice.
  void SetUpGamePlay();
  void ShowItemsFrame(bool isShow, Callback callbackShow, Callback callbackHide);
  void ChosenItem(const std::string& itemName, ITEM_TYPE catalogueType, PROGRESS_TYPE progress, bool isRewardItem);
  void SetBG(int bgIndex, bool isClick);
  void SetScalePosDoll(engine::Vec3 pos, engine::Vec3 scale);
  void SetAnimPoseDoll(Configs::POSE_INDEX pose);
  void SetUpForShowCollap();
  void OnClickSetting();
  void ToggleVibrate();
  void ToggleSound();
  void ToggleMusic();
  void ToggleSetting(bool isForceOff);
  void OffToggleSetting();
  // The column rule of the item grid for a usable width: {columns, horizontal spacing}; 0
  // columns when the width is too small for three tiles.
  static std::pair<int, float> GridColumns(float usableWidth);

  // Step flow and completion.
  void OnClickNextStep();
  void OnClickPrevStep();
  void CheckProgress(int add);
  void CheckNextStep(Callback callback);
  void CheckNextPrevBtn();
  void ShowNextPrevBtn(bool isNextBtn, bool isShow);
  void ShowCapture(bool isShow);
  void ShowBattle(bool isShow);
  void CompletedDoll();
  void DoneGame();
  void DoneFaceWash();
  void OnClickBackHome();
  void BackToHome();
  void OnClickOnDoll();
  void ShowShuffleDollEffect();
  void DelayAction(float delay, Callback callback);

  // Undo, redo and the surprise dress (GameControllerPicks.cpp). Every pick is one step of the
  // doll's history; none of these moves the step or gives an item the player does not own.
  void Undo();
  void Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // Dresses the doll at random from the owned items of the steps reached so far, leaving the
  // locked steps as they are; the dress rules hold and the result is one step.
  void SurpriseMe();
  void ToggleStepLock(PROGRESS_TYPE step);
  bool IsStepLocked(PROGRESS_TYPE step) const { return history_.IsLocked(step); }
  const PickHistory& History() const { return history_; }
  // The doll's history file under the data folder.
  static std::filesystem::path HistoryPath(const std::filesystem::path& dataFolder, int dollIndex);

  // Read-only views for the screen's pieces and tests.
  int MaxProgressIndex() const { return _maxProgressIndex; }
  bool IsClickedNextPrev() const { return _isClickedNextPrev; }
  float CapturePosY() const { return capturePosY_; }
  bool SettingState() const;
  bool EnableToggleSetting() const;
  int CurrentBGIndex() const { return _currentBGIndex; }
  const CurrentDollData& DollData() const { return _dollData; }
  const std::vector<engine::Ref<Item>>& CurrentItems() const { return _listCurrentItems; }
  bool IsItemsFrameShown() const { return itemsFrameShown_; }
  bool IsBeforeAfterRunning() const { return static_cast<bool>(beforeAfter_); }

 private:
  void ClearDataGamePlay();
  void HideForPrince(bool isHide);
  void CreateItems();
  void CreateBG();
  void CheckCurrentItemSign(const std::string& itemName);
  void ConfigItemContentFrame();
  // The stage's height offset for the current canvas: set, never added to.
  void PlaceStage();
  void SetCurrentBgItem(int index);
  void SetNewGame();
  bool ShouldShowRate() const;
  void ClearTiles();
  engine::Routine DelayShowItemFrame(Callback callbackShow);
  engine::Routine DelayActionRoutine(float delay, Callback callback);
  engine::Routine BeforeAfter();
  // Ends a running before-and-after show at once: caption off, curtain away, the outfit back.
  void StopBeforeAfter();
  void PlaySound(Configs::SOUND_INDEX sound) const;
  float MoveY() const;
  PickHistory::Look LiveLook() const;
  void OpenHistory();
  void RecordPick();
  void ApplyLook(const PickHistory::Look& look);
  bool Owns(PROGRESS_TYPE step, const std::string& itemName) const;
  void RefreshPickButtons();
  void RefreshMarks();
  // The keyboard (GameControllerKeys.cpp).
  void BindKeys();
  bool OnKey(const engine::KeyPress& key);
  void OnBack();

  engine::Ref<engine::Button> _settingButton, _homeButton, _dollButton;
  engine::Ref<engine::Button> undoButton_, redoButton_, surpriseButton_;
  engine::Ref<engine::Node> pickButtons_;
  // Picks change the outfit, so they leave with the dressing: hidden from the photo onwards.
  void ShowPickButtons(bool isShow);
  PickHistory history_;
  std::string beforeText_, afterText_;  // the caption over the finished look
  // Where the holder rises to for the photo, above the banner lift; the figure's own art decides it.
  float capturePosY_ = Configs::CAPTURE_POS;

  CurrentDollData _dollData;
  bool _isClickedNextPrev = false;
  int _maxProgressIndex = -1;
  engine::Sequence _zoomDollEffectSequence;
  std::string _dressTopFavorite, _hairFavorite;
  std::vector<engine::Ref<Item>> _listCurrentItems;
  bool _checkShowEffect = false;
  int _currentBGIndex = 0;
  bool itemsFrameShown_ = false;
  engine::TweenHandle holderMove_;  // the doll holder on its way to the photo or the battle
  engine::RoutineHandle beforeAfter_;
  std::vector<std::string> beforeAfterKept_;  // the finished outfit while the show wears the first one
  CanvasSizeWatch canvasWatch_;
};
