/*
 * Runs the dressing part of the game screen. SetUpGamePlay resets the screen, loads the current
 * doll, works out how far the player may go, and then either starts the face-wash scene or opens
 * the item panel. The panel is filled for the step saved in UserData. A tapped tile comes back
 * through ChosenItem or SetBG, which change the doll or the backdrop, record the pick and update
 * _maxProgressIndex, the value that decides whether the next button shows when a step opens. Scene
 * references may be unbound, so they are checked before use.
 */
#include "game/gameplay/GameController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/analytics/SDKManager.h"
#include "game/audio/AudioManager.h"
#include "game/battle/Battle.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/data/DataController.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/BGItem.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/ScrollRectController.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/Capture.h"
#include "game/ui/SettingsPanel.h"

using namespace engine;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
using ITEM_TYPE = Configs::ITEM_TYPE;
using QuorinSDK::SDKManager;

POMELLE_REGISTER_COMPONENT(GameController)

namespace {

// A pick in one of these three steps clears the dirty-dress flag in ChosenItem.
bool IsClothes(PROGRESS_TYPE p) {
  return p == PROGRESS_TYPE::DRESS_TOP || p == PROGRESS_TYPE::BOTTOM || p == PROGRESS_TYPE::COAT;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // The size test has to come first: the subtraction is unsigned and would wrap for a string
  // shorter than the tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

namespace {

std::vector<std::shared_ptr<Sprite>> Folder(const TemplateReader& reader, const char* key) {
  std::string folder;
  reader.Read(key, folder);
  // With no folder name the list stays empty, and the loops and range checks that use it then find
  // nothing to show.
  if (folder.empty()) return {};
  return Resources::LoadAllSprites(folder);
}

}  // namespace

// "_listBGSprites" and "_listBgPreviewSprites" name picture folders; their pictures in name order
// are the backgrounds by index.
void GameController::Configure(TemplateReader& reader) {
  reader.Bind("_stepCompleted", _stepCompleted);
  reader.Bind("_itemsContent", _itemsContent);
  reader.Bind("_bgContent", _bgContent);
  reader.Read("_item_Pref", _item_Pref);
  reader.Bind("_itemsFrame", _itemsFrame);
  reader.Bind("_doll", _doll);
  reader.Bind("_progress", _progress);
  _listBGSprites = Folder(reader, "_listBGSprites");
  _listBgPreviewSprites = Folder(reader, "_listBgPreviewSprites");
  reader.Read("_bgItem_Pref", _bgItem_Pref);
  reader.Bind("_bg", _bg);
  reader.Bind("_itemFrameScroll", _itemFrameScroll);
  reader.Bind("_dollHolder", _dollHolder);
  reader.Bind("_nextBtn", _nextBtn);
  reader.Bind("_prevBtn", _prevBtn);
  reader.Bind("_capture", _capture);
  reader.Bind("_battle", _battle);
  reader.Bind("_itemContentLayout", _itemContentLayout);
  reader.Bind("_settingsPanel", _settingsPanel);
  reader.Bind("_stage", _stage);
  reader.Bind("_listHideForPrince", _listHideForPrince);
  reader.Bind("_princeDrama", _princeDrama);
  reader.Bind("_effBG", _effBG);
  reader.Bind("_beforeAfterText", _beforeAfterText);
  reader.Bind("_listMoveY", _listMoveY);
  reader.Bind("_bannerFrame", _bannerFrame);
  reader.Bind("_settingButton", _settingButton);
  reader.Bind("_homeButton", _homeButton);
  reader.Bind("_dollButton", _dollButton);
  reader.Bind("pickButtons", pickButtons_);
  reader.Bind("undoButton", undoButton_);
  reader.Bind("redoButton", redoButton_);
  reader.Bind("surpriseButton", surpriseButton_);
  reader.Read("beforeText", beforeText_);
  reader.Read("afterText", afterText_);
  reader.Read("capturePosY", capturePosY_);
}

void GameController::Awake() {
  if (_settingsPanel) _settingsPanel->Subscribe();
  if (_dollHolder) {
    Vec3 p = _dollHolder->LocalPosition();
    // Only the height is replaced; x and z keep the values from the template.
    p.y = Configs::DEFAULT_POS_Y_DOLL;
    _dollHolder->SetLocalPosition(p);
  }
  if (_settingButton) _settingButton->onClick.Add([this] { OnClickSetting(); });
  if (_homeButton) _homeButton->onClick.Add([this] { OnClickBackHome(); });
  if (_dollButton) _dollButton->onClick.Add([this] { OnClickOnDoll(); });
  if (undoButton_) undoButton_->onClick.Add([this] { Undo(); });
  if (redoButton_) redoButton_->onClick.Add([this] { Redo(); });
  if (surpriseButton_) surpriseButton_->onClick.Add([this] { SurpriseMe(); });
  BindKeys();
  ToggleSetting(true);
}

void GameController::OnDestroy() {
  // Pairs with the Subscribe in Awake. The base OnDestroy has to be called by hand because this
  // override replaces it.
  if (_settingsPanel) _settingsPanel->Unsubscribe();
  Singleton<GameController>::OnDestroy();
}

void GameController::Start() {
  PlaceStage();
  SetUpForShowCollap();
}

void GameController::PlaceStage() {
  if (!_stage) return;
  const float height = LayoutDefaults::CanvasSize(FindManager<DataController>()).y;
  // Half of the extra height lifts the stage: a canvas 1480 high gives (1480 - 1280) / 2 = 100,
  // and one of 1280 or less gives 0.
  _stage->SetAnchoredPosition({0, height > kStageReferenceHeight ? (height - kStageReferenceHeight) / 2 : 0});
}

void GameController::Update() {
  // A new canvas shape: what was worked out from the old one is worked out again. The banner
  // lifts are anchored to the bottom edge and stay as they are.
  if (canvasWatch_.Changed(LayoutDefaults::CanvasSize(FindManager<DataController>()))) {
    PlaceStage();
    ConfigItemContentFrame();
  }
  // The strip frames a banner under the item panel; with no banner on screen it would be empty.
  const bool strip = itemsFrameShown_ && AppOpenAdManager::IsBannerOnScreen();
  // Compared first, so SetActive is called only when the state really changes and not on each
  // frame.
  if (_bannerFrame && _bannerFrame->ActiveSelf() != strip) _bannerFrame->SetActive(strip);
}

float GameController::MoveY() const { return LayoutDefaults::BannerOffset(FindManager<AppOpenAdManager>()); }

void GameController::PlaySound(Configs::SOUND_INDEX sound) const {
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(sound, 1);
}

// Adds the offset to the present position, so it must run once per screen, as Start does. With an
// offset of 100, a second call would leave the entries 200 up.
void GameController::SetUpForShowCollap() {
  const float offset = MoveY();
  for (auto& rect : _listMoveY) {
    if (!rect) continue;  // a lost entry is skipped, the rest still rise
    Vec2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y + offset});
  }
}

// ---- set-up -----------------------------------------------------------------------------------

void GameController::SetUpGamePlay() {
  if (_beforeAfterText) _beforeAfterText->GetNode()->SetActive(false);
  if (!UserData::IsSkipHome()) {
    IsIngame = true;
    if (AppOpenAdManager* ads = FindManager<AppOpenAdManager>()) ads->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);
  }
  ClearDataGamePlay();
  ShowPickButtons(true);

  const int i = UserData::CurrentDollIndex();
  // The start counter is written before the face wash plays and only the wash's end clears the
  // skip-home flag: a first start stopped in the scene plays it again, with no second start event.
  bool isFaceWash = i == 0 && UserData::IsSkipHome();
  // The counter holds the highest index started, so start events are sent only for a new highest
  // doll. With a count of 2, doll 3 sends start_level_4 and start_doll_3, while going back to doll
  // 1 sends neither.
  if (UserData::DollStartCount() < i) {
    UserData::SetDollStartCount(i);
    if (i < 100) SDKManager::AddTrackingEvent("start_level_" + std::to_string(i + 1));
    // The first start of doll 0 gets the face wash even when the home screen was not skipped.
    isFaceWash = isFaceWash || i == 0;
    if (i <= 10) SDKManager::AddTrackingEvent("start_doll_" + std::to_string(i));
  }
  if (i < UserData::DollCompletedCount() && i <= 10) SDKManager::AddTrackingEvent("replay_doll_" + std::to_string(i));

  DataController* data = DataController::Instance();
  _dollData = data ? data->FakeData(i) : CurrentDollData{DataController::kFallbackSkin, 0};
  if (_doll) {
    _doll->SetDollData(DataController::ConvertStringToListSkinData(UserData::CurrentDollSkinData()));
    // The dirty dress goes over the saved outfit, so it has to be put on after SetDollData.
    if (UserData::IsWearDirtyDress() && i == 0) _doll->WearDirtyDress();
  }
  OpenHistory();

  const std::string designerSkin = data ? data->GetDefaultSkin(_dollData.DefaultDollId) : std::string();
  const bool atOrPastBackground = UserData::CurrentProgress() >= PROGRESS_TYPE::BACK_GROUND;
  // An outfit that differs from the default opens the steps up to CAMERA; an unchanged one opens
  // only what has been reached. In both cases a saved step at or past the background goes back to
  // BACK_GROUND, with the doll at its default place and full scale.
  if (_dollData.CurrentItemOnBody != designerSkin) {
    _maxProgressIndex = static_cast<int>(PROGRESS_TYPE::CAMERA);
    if (atOrPastBackground) {
      UserData::SetCurrentProgress(PROGRESS_TYPE::BACK_GROUND);
      SetScalePosDoll({0, Configs::DEFAULT_POS_Y_DOLL, 0}, {1, 1, 1});
    }
  } else if (atOrPastBackground) {
    UserData::SetCurrentProgress(PROGRESS_TYPE::BACK_GROUND);
    _maxProgressIndex = static_cast<int>(PROGRESS_TYPE::BACK_GROUND);
    SetScalePosDoll({0, Configs::DEFAULT_POS_Y_DOLL, 0}, {1, 1, 1});
  } else {
    // A result of -1 means no step has a changed item, so the player starts at EYES. Another value
    // leaves the saved step as it is.
    _maxProgressIndex = data ? data->CheckMaxProgressHasChangeItem() : -1;
    if (_maxProgressIndex == -1) UserData::SetCurrentProgress(PROGRESS_TYPE::EYES);
  }

  HideForPrince(isFaceWash);
  if (_princeDrama) _princeDrama->GetNode()->SetActive(isFaceWash);
  if (isFaceWash) {
    if (_princeDrama) _princeDrama->SetUpDrama(_doll.Get());
    // The face wash takes over the screen here; the item panel and progress display below are for
    // a normal start.
    return;
  }
  CheckNextPrevBtn();
  // HideForPrince returns early on an empty list, so this call is what opens the panel then. After
  // a filled list the panel is opened a second time, which works because ShowItemsFrame clears the
  // old tiles and kills the running slide first.
  ShowItemsFrame(true, nullptr, nullptr);
  if (_progress) _progress->SetUpProgress();
}

void GameController::ClearDataGamePlay() {
  if (_doll) _doll->ChangeAnimPose(Configs::DOLL_ANIM_STATE::IDLE);
  if (_nextBtn) _nextBtn->ShowButton(false);
  _isClickedNextPrev = false;
  ClearTiles();
  if (_stepCompleted) _stepCompleted->ShowStepCompleted(false, nullptr, nullptr);
  // Passing false for isClick keeps this reset out of the history and leaves _maxProgressIndex
  // alone.
  SetBG(0, false);
  ShowCapture(false);
  ShowBattle(false);
  if (_settingsPanel) _settingsPanel->SetUpSettingsPanel();
}

void GameController::HideForPrince(bool isHide) {
  if (_listHideForPrince.empty()) return;
  ShowItemsFrame(!isHide, nullptr, nullptr);
  for (auto& n : _listHideForPrince) {
    if (n) n->SetActive(!isHide);
  }
}

// ---- item panel -------------------------------------------------------------------------------

void GameController::ClearTiles() {
  if (_itemsContent) Utils::ClearItems(_itemsContent.Get());
  if (_bgContent) Utils::ClearItems(_bgContent.Get());
  // The entries refer to the tiles just removed, so the list is emptied together with them.
  _listCurrentItems.clear();
}

// Fills the panel before it slides in and clears it only after it has slid out, so the tiles stay
// in view during the slide. Only the callback for the chosen direction is run, once the slide is
// complete.
void GameController::ShowItemsFrame(bool isShow, Callback callbackShow, Callback callbackHide) {
  itemsFrameShown_ = isShow;
  // Runs the per-frame check at once, so the banner strip follows the new flag without waiting for
  // the next frame.
  Update();
  if (isShow) {
    const PROGRESS_TYPE c = UserData::CurrentProgress();
    ScrollRect* scroll = _itemFrameScroll ? _itemFrameScroll->Scroll() : nullptr;
    if (c == PROGRESS_TYPE::BACK_GROUND) {
      if (_bgContent) _bgContent->SetActive(true);
      if (_itemsContent) _itemsContent->SetActive(false);
      if (scroll && _bgContent) scroll->SetContent(_bgContent.Get());
      if (_itemFrameScroll) _itemFrameScroll->SetActiveDirrector(false);
      CreateBG();
      if (scroll) {
        // Both axes are set on each opening because the background strip and the item grid share
        // one ScrollRect, and the step before may have left the other axis on.
        scroll->horizontal = true;
        scroll->vertical = false;
      }
    } else {
      if (_itemsContent) _itemsContent->SetActive(true);
      if (_bgContent) _bgContent->SetActive(false);
      if (scroll && _itemsContent) scroll->SetContent(_itemsContent.Get());
      if (_itemFrameScroll) _itemFrameScroll->SetActiveDirrector(true);
      CreateItems();
      if (scroll) {
        scroll->horizontal = false;
        scroll->vertical = true;
      }
    }
    // A step already reached can be left at once; on a new step the button stays hidden until a
    // pick shows it.
    if (_nextBtn) _nextBtn->ShowButton(_maxProgressIndex >= static_cast<int>(c));
  }
  if (!_itemsFrame) {
    // No panel to slide: the hand-over still happens, as after a slide.
    if (!isShow) ClearTiles();
    if (isShow && callbackShow) callbackShow();
    if (!isShow && callbackHide) callbackHide();
    return;
  }
  const float h = _itemsFrame->Size().y;
  const float y = MoveY();
  // With a panel height of 400 and a banner lift of 100, hidden is 100 - 200 = -100 and shown is
  // 100 + 200 + 20 = 320.
  const float hidden = y - h / 2, shown = y + h / 2 + kPanelGap;
  Node* panel = _itemsFrame.Get();
  // A slide still under way is dropped first, or two tweens would pull the panel to different
  // heights.
  Tween::Kill(panel);
  panel->SetActive(true);
  // The start is set outright, so the slide covers the full distance even when the one before was
  // cut short.
  panel->SetAnchoredPosition({panel->AnchoredPosition().x, isShow ? hidden : shown});
  Tween::AnchorPosY(panel, isShow ? shown : hidden, Configs::TIME_SHOW_ITEMS)
      .SetEase(Ease::OutQuint)
      .SetDecorative()
      .OnComplete([this, isShow, callbackShow, callbackHide] {
        if (isShow) {
          if (callbackShow) callbackShow();
          return;
        }
        // Hidden, the panel's top still reaches the banner line: put it away so that its corners
        // never show over the bottom edge.
        if (_itemsFrame) _itemsFrame->SetActive(false);
        ClearTiles();
        if (callbackHide) callbackHide();
      });
}

void GameController::CreateItems() {
  if (_itemsContent) Utils::ClearItems(_itemsContent.Get());
  _listCurrentItems.clear();
  DataController* data = DataController::Instance();
  if (!data) return;
  const PROGRESS_TYPE step = UserData::CurrentProgress();
  const CatalogueData catalogue = data->GetDefaultCatalogueData(_dollData.DefaultDollId);
  for (const ItemData& item : DataController::ConvertProgressToData(catalogue, step)) {
    const bool isReward = data->IsReward(step, item.ItemName);
    const bool isDaily = data->IsDailyReward(step, item.ItemName);
    if (!_item_Pref || !_itemsContent) break;
    Item* tile = InstantiateAs<Item>(*_item_Pref, _itemsContent.Get(), false);
    if (!tile) break;
    // A tile whose picture is not found gets no item info but still joins the list below.
    if (auto sprite = data->ConvertNameToSprite(item.ItemName, item.ItemType)) {
      tile->SetInfoItem(sprite, item.ItemType, step, isReward, isDaily);
    }
    _listCurrentItems.emplace_back(tile);
  }
  // Comes after the loop because the marking needs the finished list, both for its size and for
  // its tiles.
  CheckCurrentItemSign(DataController::GetCurrentSkinName(step));
  ConfigItemContentFrame();
}

void GameController::CheckCurrentItemSign(const std::string& itemName) {
  // A single tile offers no choice, so it is left unmarked.
  if (_listCurrentItems.size() < 2) return;
  for (auto& tile : _listCurrentItems) {
    if (tile) tile->SetCurrentSign(itemName);
  }
}

// Tries 10 columns down to 3. Tiles 130 wide with gaps of 10 need 130n + 10(n - 1) = 140n - 10,
// and the width must exceed that. A width of 700 fails for 6 columns (830) but passes for 5 (690),
// so the spacing is (700 - 650) / 4 = 12.5. The test is strict: exactly 690 gives 4 columns.
std::pair<int, float> GameController::GridColumns(float usableWidth) {
  for (int n = 10; n >= 3; --n) {
    if (usableWidth > 140.0f * n - 10) return {n, (usableWidth - kTileWidth * n) / (n - 1)};
  }
  return {0, 0};
}

void GameController::ConfigItemContentFrame() {
  if (!_itemContentLayout) return;
  const float canvasWidth = LayoutDefaults::CanvasSize(DataController::Instance()).x;
  const auto& padding = _itemContentLayout->padding;
  const auto [columns, spacing] = GridColumns(canvasWidth - padding.left - padding.right);
  // Too narrow for three tiles: the layout keeps the settings it had.
  if (columns == 0) return;
  _itemContentLayout->spacing = {spacing, 10};
  // The spacing fills the width exactly; a fixed count keeps rounding from dropping a column.
  _itemContentLayout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  _itemContentLayout->constraintCount = columns;
}

void GameController::CreateBG() {
  if (!_bgContent) return;
  Utils::ClearItems(_bgContent.Get());
  for (size_t i = 0; i < _listBgPreviewSprites.size() && _bgItem_Pref; ++i) {
    if (BGItem* tile = InstantiateAs<BGItem>(*_bgItem_Pref, _bgContent.Get(), false)) {
      // SetBG later uses this index on _listBGSprites, so the preview and background pictures have
      // to match position by position.
      tile->SetUpBgItem(_listBgPreviewSprites[i], static_cast<int>(i));
    }
  }
  // The tiles are new, so the border is set again from the remembered index.
  SetCurrentBgItem(_currentBGIndex);
}

void GameController::SetCurrentBgItem(int index) {
  // Stored before the content check, so the choice is kept even when there are no tiles to mark.
  _currentBGIndex = index;
  if (!_bgContent) return;
  for (const auto& child : _bgContent->Children()) {
    if (auto* tile = child->GetComponent<BGItem>()) tile->SetCurrent(index);
  }
}

void GameController::SetBG(int bgIndex, bool isClick) {
  if (isClick) _maxProgressIndex = static_cast<int>(PROGRESS_TYPE::BACK_GROUND);
  // The stage and its effect go with background 0 only. This comes before the range check, so a
  // screen without background pictures still shows its stage for index 0.
  if (_stage) _stage->SetActive(bgIndex == 0);
  if (_effBG) _effBG->SetActive(bgIndex == 0);
  if (bgIndex < 0 || static_cast<size_t>(bgIndex) >= _listBGSprites.size()) return;
  if (_bg) _bg->sprite = _listBGSprites[static_cast<size_t>(bgIndex)];
  SetCurrentBgItem(bgIndex);
  // Comes last, when the picture and the current index already hold the new choice.
  if (isClick) RecordPick();
}

void GameController::ChosenItem(const std::string& itemName, ITEM_TYPE catalogueType, PROGRESS_TYPE progress,
                                bool /*isRewardItem*/) {
  if (IsClothes(progress)) UserData::SetIsWearDirtyDress(false);
  const std::string link = DataController::GetSkinLink(catalogueType, itemName);
  if (_nextBtn) _nextBtn->ShowButton(true);
  if (!_doll) return;
  // Tapping the item already worn stops here, with no blink and no history step. The next button
  // was shown above, so the player can keep the item and move on.
  if (_doll->CheckCurrentSkin(catalogueType, link)) return;
  _doll->ShowBlinkEffect(progress, IsClothes(progress));
  // For a coat or dress whose name ends this way, the doll's piece is reset before ChangeSkin
  // applies the link. Other item types go straight to ChangeSkin.
  if (EndsWith(itemName, "00") || EndsWith(itemName, "ne")) {
    if (catalogueType == ITEM_TYPE::COAT)
      _doll->ResetCoat();
    else if (catalogueType == ITEM_TYPE::DRESS)
      _doll->ResetDress();
  }
  _doll->ChangeSkin(link, catalogueType);
  // Read back from the doll after the change; taken any earlier, it would save the old outfit.
  UserData::SetCurrentDollSkinData(DataController::ConvertListToStringSkinData(_doll->GetDollData()));
  RecordPick();
  CheckCurrentItemSign(itemName);
  // This only moves forward: with step 5 reached, a new pick in step 2 leaves the value at 5.
  if (_maxProgressIndex < static_cast<int>(UserData::CurrentProgress())) {
    _maxProgressIndex = static_cast<int>(UserData::CurrentProgress());
  }
  // Both names are rewritten on each new pick, so at most one is filled afterwards, and a pick in
  // another step clears them both.
  _dressTopFavorite = progress == PROGRESS_TYPE::DRESS_TOP ? itemName : "";
  _hairFavorite = progress == PROGRESS_TYPE::HAIR ? itemName : "";
}

void GameController::SetScalePosDoll(Vec3 pos, Vec3 scale) {
  if (!_dollHolder) return;
  // The earlier framing is dropped first, or two sequences would set the holder's scale and
  // position at the same time.
  _zoomDollEffectSequence.Kill(false);
  Node* holder = _dollHolder.Get();
  _zoomDollEffectSequence = Tween::NewSequence();
  _zoomDollEffectSequence.SetDecorative();
  // Scale and move are both inserted at time 0, so they run side by side and end together after
  // kFramingTime.
  _zoomDollEffectSequence.Insert(0, Tween::Scale(holder, scale, kFramingTime).SetEase(Ease::OutCubic))
      .Insert(0, Tween::LocalMove(holder, pos, kFramingTime).SetEase(Ease::OutCubic))
      .OnComplete([this] {
        if (!_checkShowEffect) return;
        // Cleared before the effect starts, so one request gives one effect and later framings end
        // without it.
        _checkShowEffect = false;
        ShowShuffleDollEffect();
      });
}

void GameController::SetAnimPoseDoll(Configs::POSE_INDEX pose) {
  if (!_doll) return;
  using DOLL = Configs::DOLL_ANIM_STATE;
  // A pose other than POSE_1 or POSE_2 brings the doll back to idle.
  const DOLL state = pose == Configs::POSE_INDEX::POSE_1   ? DOLL::POSE_1
                     : pose == Configs::POSE_INDEX::POSE_2 ? DOLL::POSE_2
                                                           : DOLL::IDLE;
  _doll->ChangeAnimPose(state);
}

// ---- settings panel ---------------------------------------------------------------------------

void GameController::ToggleSetting(bool isForceOff) {
  // The settings calls are handed to the panel and do nothing on a screen without one.
  if (_settingsPanel) _settingsPanel->ToggleSetting(isForceOff);
}
void GameController::OnClickSetting() {
  if (_settingsPanel) _settingsPanel->OnClickSetting();
}
void GameController::OffToggleSetting() {
  if (_settingsPanel) _settingsPanel->OffToggleSetting();
}
void GameController::ToggleVibrate() {
  if (_settingsPanel) _settingsPanel->ToggleVibrate();
}
void GameController::ToggleSound() {
  if (_settingsPanel) _settingsPanel->ToggleSound();
}
void GameController::ToggleMusic() {
  if (_settingsPanel) _settingsPanel->ToggleMusic();
}
bool GameController::SettingState() const { return _settingsPanel && _settingsPanel->SettingState(); }
// Without a panel this answers true while SettingState answers false: nothing is open, and nothing
// holds a toggle back.
bool GameController::EnableToggleSetting() const { return !_settingsPanel || _settingsPanel->EnableToggleSetting(); }
