/*
 * Runs the home screen: a carousel of dolls with one selected, the way into gameplay, and the
 * daily reward button. `SetUpHome` takes the selection from the stored current doll, rebuilds the
 * carousel around it and refreshes the buttons. `_listDoll` has a slot for each doll, but only the
 * slots from `windowFrom_` to `windowTo_` can hold an entry, and `WindowEntries` moves that range
 * as `_tempCurrentDollIndex` changes. Play goes from `OnClickPlay` through `PlayAfter` and
 * `CoverAndRun` to `GoToGamePlay`, with `_isClickedPlay` blocking a second start on the way.
 */
#include "game/ui/Home.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/KeyScope.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/ui/DailyRewardClock.h"
#include "game/ui/DollSelection.h"
#include "game/ui/DollSelectionContent.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Home)

namespace {

void PlaySound(Configs::SOUND_INDEX sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, 1);
}

// A null node, or one without a `Button`, is passed over silently, so a template may leave the
// part out.
void OnClick(Node* node, std::function<void()> handler) {
  if (Button* button = node ? node->GetComponent<Button>() : nullptr) button->onClick.Add(std::move(handler));
}

// A key does what a tap on the arrow does, and nothing while the arrow is hidden at an end.
void PressArrow(const Ref<Node>& arrow) {
  Button* button = arrow ? arrow->GetComponent<Button>() : nullptr;
  if (button && button->GetNode()->ActiveInHierarchy() && button->IsInteractable()) button->Click();
}

}  // namespace

// Each string has to match the template's property name exactly, including the two that break the
// leading-underscore pattern.
void Home::Configure(TemplateReader& reader) {
  Scene::Configure(reader);
  reader.Bind("_playButton", _playButton);
  reader.Bind("_settingsPanel", _settingsPanel);
  reader.Bind("_redDot", _redDot);
  reader.Bind("_dailyRewardBtn", _dailyRewardBtn);
  reader.Bind("_homeTutHand", _homeTutHand);
  reader.Bind("_listMoveY", _listMoveY);
  reader.Read("_dollSelection_Pref", _dollSelection_Pref);
  reader.Bind("_dollSelectionContent", _dollSelectionContent);
  reader.Bind("_settingButton", _settingButton);
  reader.Bind("_albumButton", _albumButton);
  reader.Bind("wardrobeButton_", wardrobeButton_);
  reader.Read("editWarning", editWarning_);
}

void Home::Awake() {
  Scene::Awake();
  OnClick(_playButton.Get(), [this] { OnClickPlay(); });
  OnClick(_dailyRewardBtn.Get(), [this] { OnClickDailyReward(); });
  if (_settingButton) _settingButton->onClick.Add([this] { OnClickSetting(); });
  if (_albumButton) _albumButton->onClick.Add([this] { OnClickAlbum(); });
  if (wardrobeButton_) wardrobeButton_->onClick.Add([this] { OnClickWardrobe(); });
  KeyScope::On(*GetNode()).onKey = [this](const KeyPress& k) { return OnKey(k); };
}

// Returns whether the key was used up. An arrow key counts as used even when its arrow is hidden
// and nothing moves, while combinations with ctrl are passed on.
bool Home::OnKey(const KeyPress& k) {
  if (k.ctrl || !_dollSelectionContent) return false;
  switch (k.key) {
    case Key::Left:
    case Key::A:
      PressArrow(_dollSelectionContent->_prevBtn);
      return true;
    case Key::Right:
    case Key::D:
      PressArrow(_dollSelectionContent->_nextBtn);
      return true;
    default:
      return false;
  }
}

// ---- set-up -------------------------------------------------------------------------------------

void Home::Update() {
  // Entry spacing and page distance both depend on the canvas width, so a resize needs new padding
  // first and then a re-centred page. `SetPage` jumps at once, so it is left out while a smooth
  // move is still running.
  if (!canvasWatch_.Changed(LayoutDefaults::CanvasSize(DataController::Instance()))) return;
  CheckLayout();
  if (_dollSelectionContent && _dollSelectionContent->RunningMoves() == 0) {
    _dollSelectionContent->SetPage(_dollSelectionContent->CurrentPage());
  }
}

// Can be called again on a screen already in use: old entries are destroyed and everything is
// rebuilt from the stored data. The order matters: the selection must be known before the page is
// set and the window built, and the slots must exist before `CheckScaleDoll`, which does nothing
// on an empty list.
void Home::SetUpHome() {
  for (auto& entry : _listDoll) {
    if (entry) Destroy(entry->GetNode());
  }
  _listDoll.clear();
  // From 0 to -1 is an empty range, so the next `WindowEntries` looks for no old entries to
  // remove.
  windowFrom_ = 0;
  windowTo_ = -1;
  _isClickedPlay = false;
  if (_settingsPanel) _settingsPanel->SetUpSettingsPanel();

  _tempCurrentDollIndex = UserData::CurrentDollIndex();
  // Pages count from 1 and dolls from 0: doll 3 is centred by page 4.
  if (_dollSelectionContent) _dollSelectionContent->SetPage(_tempCurrentDollIndex + 1);
  BuildCarousel();

  ShowPlayButtonEffect();
  CheckScaleDoll();
  CheckLayout();
  SetDailyRewardBtn();

  if (_settingsPanel) _settingsPanel->Subscribe();

  // Read before it is cleared below, so the hand shows on the first set-up and is switched off on
  // later ones.
  bool first = UserData::IsFirstInHome();
  if (_homeTutHand) {
    _homeTutHand->SetActive(first);
    if (first)
      Tween::Scale(_homeTutHand.Get(), 0.85f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetAmbient();
  }
  UserData::SetIsFirstInHome(false);
  SetUpForShowCollap();
}

void Home::BuildCarousel() {
  if (!_dollSelectionContent || !_dollSelection_Pref) return;
  const int c = UserData::DollCompletedCount();
  // Two slots more than the finished dolls: with 3 finished, slots 0 to 2 are those, slot 3 is the
  // doll in progress and slot 4 the silhouette. They start empty, and `WindowEntries` fills those
  // near the selection.
  _listDoll.assign(static_cast<size_t>(std::max(0, c + 2)), {});
  WindowEntries();
}

// Builds the entry for one slot, or returns null when the template yields no `DollSelection`. Only
// indices up to the finished count have saved data to look up; the silhouette, one past it, gets
// an empty skin.
DollSelection* Home::MakeEntry(int index) {
  const int c = UserData::DollCompletedCount();
  DollSelection* entry = InstantiateAs<DollSelection>(*_dollSelection_Pref, _dollSelectionContent->GetNode(), false);
  if (!entry) return nullptr;
  entry->node().SetName("Entry" + std::to_string(index));
  DataController* data = DataController::Instance();
  std::string skin = index <= c && data ? data->FakeData(index).CurrentItemOnBody : std::string();
  entry->SetInfoDollSelection(skin, index, index == c + 1, this);
  return entry;
}

// Slides the range of live entries to `kEntryReach` on either side of the selection, cut off at
// the ends of the list. Entries that left the range are destroyed, those still inside are kept as
// they are, and empty slots are filled. Calling it again with the same selection creates and
// destroys nothing.
void Home::WindowEntries() {
  if (!_dollSelectionContent || !_dollSelection_Pref || _listDoll.empty()) return;
  const int last = static_cast<int>(_listDoll.size()) - 1;
  const int from = std::clamp(_tempCurrentDollIndex - kEntryReach, 0, last);
  const int to = std::clamp(_tempCurrentDollIndex + kEntryReach, 0, last);
  // Only the entries of the last window can exist; a page moves the window by one or a few.
  for (int i = std::max(0, windowFrom_); i <= std::min(last, windowTo_); ++i) {
    if (i >= from && i <= to) continue;
    auto& ref = _listDoll[static_cast<size_t>(i)];
    if (ref) {
      // The tweens go before the node they act on is destroyed.
      ref->KillTweens();
      Destroy(ref->GetNode());
    }
    // An empty slot is what the loop below takes as the sign to build an entry, should the
    // selection come back here.
    ref = {};
  }
  int sibling = 0;
  for (int i = from; i <= to; ++i) {
    auto& ref = _listDoll[static_cast<size_t>(i)];
    if (!ref) {
      DollSelection* entry = MakeEntry(i);
      if (!entry) return;  // the template is wrong for every entry alike
      // A new entry comes in at the edge of the window, off screen: no need to tween it there.
      float scale = i == _tempCurrentDollIndex ? 1.0f : Configs::DOLL_SELECTION_SMALL_SCALE;
      entry->node().SetLocalScale({scale, scale, 1});
      ref = entry;
    }
    // Children must stand in slot order, because the layout places them by it. An entry created on
    // the left after paging back would otherwise sit behind older ones.
    ref->node().SetSiblingIndex(sibling++);
  }
  windowFrom_ = from;
  windowTo_ = to;
  // Slots before `from` have no node, so the layout is told how many to leave room for. Without
  // this the row would shift each time the window moved, and the page positions would no longer
  // match the dolls.
  if (auto* layout = _dollSelectionContent->GetComponent<HorizontalLayoutGroup>()) layout->leadingSlots = from;
}

void Home::SetUpForShowCollap() {
  float lift = LayoutDefaults::BannerOffset(AppOpenAdManager::Instance(), LayoutDefaults::kHomeBannerOffset);
  for (auto& element : _listMoveY) {
    if (!element) continue;
    Vec2 p = element->AnchoredPosition();
    element->SetAnchoredPosition({p.x, p.y + lift});
  }
}

// ---- carousel -----------------------------------------------------------------------------------

void Home::CheckLayout() {
  if (!_dollSelectionContent) return;
  auto* layout = _dollSelectionContent->GetComponent<HorizontalLayoutGroup>();
  if (!layout) return;
  // Suppose a canvas 1000 wide and an `ITEM_WIDTH` of 400: the padding is 300, so the first
  // entry's centre lies at 300 + 200 = 500, mid-canvas. The spacing is 500 - 400 = 100, which puts
  // the next centre 500 further on. Spacing turns negative once an entry is wider than half the
  // canvas, and neighbours then overlap.
  float w = LayoutDefaults::CanvasSize(DataController::Instance()).x;
  // Neighbouring centres half a canvas apart: one page move centres the next doll and half of
  // each neighbour shows at the sides.
  float pad = static_cast<float>(static_cast<int>((w - Configs::ITEM_WIDTH) / 2));
  layout->padding.left = pad;
  layout->padding.right = pad;
  layout->spacing = w / 2 - Configs::ITEM_WIDTH;
}

// Brings the carousel in line with the selection: moves the window, tweens the selected entry to
// full size and the others to the small one, and decides which entries carry a figure. It has to
// follow any change of `_tempCurrentDollIndex`.
void Home::CheckScaleDoll() {
  WindowEntries();
  if (_listDoll.empty()) return;
  const int last = static_cast<int>(_listDoll.size()) - 1;
  for (int index = std::max(0, windowFrom_); index <= std::min(last, windowTo_); ++index) {
    DollSelection* entry = _listDoll[static_cast<size_t>(index)].Get();
    if (!entry) continue;
    float scale = entry->_dollIndex == _tempCurrentDollIndex ? 1.0f : Configs::DOLL_SELECTION_SMALL_SCALE;
    // Only entries that change (or are still moving) get a new scale tween.
    if (entry->GetNode()->LocalScale().x != scale || Tween::IsTweening(entry->GetNode())) {
      entry->KillTweens();
      entry->SetScale({scale, scale, 1});
    }
    // Figures exist for the selection and two entries on each side: with doll 5 selected, 3 to 7
    // have one. Entries further out in the window stay, but lose theirs.
    if (_tempCurrentDollIndex - 3 < index && index < _tempCurrentDollIndex + 3)
      entry->CreateDoll();
    else
      entry->DeleteDoll();
  }
}

void Home::SetAnimRandomCurrentDoll() {
  int pick = Random::Range(0, 2);
  // The last slot is the silhouette, which never has a figure, so it is left without a warning. A
  // missing figure on another slot is logged.
  if (_listDoll.empty() || _tempCurrentDollIndex >= static_cast<int>(_listDoll.size()) - 1) return;
  DollSelection* entry =
      _tempCurrentDollIndex >= 0 ? _listDoll[static_cast<size_t>(_tempCurrentDollIndex)].Get() : nullptr;
  DollController* doll = entry ? entry->Doll() : nullptr;
  if (!doll) {
    Log::Warning("error: no figure to greet on doll ", _tempCurrentDollIndex);
    return;
  }
  doll->ChangeRandomAnim(pick == 0 ? Configs::DOLL_ANIM_STATE::ANIM_1 : Configs::DOLL_ANIM_STATE::ANIM_2);
}

// ---- play ---------------------------------------------------------------------------------------

void Home::ShowPlayButtonEffect() {
  Node* button = _playButton.Get();
  if (!button) return;
  // The endless yoyo swings between the starting scale and 1.1. Starting again without the kill
  // and reset would take whatever size the button had reached as its new low end.
  Tween::Kill(button);
  button->SetLocalScale({1, 1, 1});
  Tween::Scale(button, 1.1f, 0.75f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).SetAmbient();
}

// The flag drops further taps until `SetUpHome` runs again or the player declines the warning.
// `PlayAfter` reads the selection only after its wait, so the longer wait lets the page back from
// the silhouette settle first.
void Home::OnClickPlay() {
  if (_isClickedPlay) return;
  _isClickedPlay = true;
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  KillTweenBtn();
  float wait = kPlayWait;
  if (_tempCurrentDollIndex >= UserData::DollCompletedCount() + 1) {
    // The silhouette cannot be played: back to the doll in progress, then play it.
    if (_dollSelectionContent) _dollSelectionContent->OnClickPrevHome();
    wait = kPageBackWait;
  }
  StartRoutine(PlayAfter(wait));
}

// The stored current doll resumes with its progress untouched. Another doll still in its default
// skin has nothing to lose and restarts at once; one whose outfit differs asks first, because
// playing it starts it over.
Routine Home::PlayAfter(float wait) {
  co_await Wait(wait);
  if (_tempCurrentDollIndex == UserData::CurrentDollIndex()) {
    PlaySound(Configs::SOUND_INDEX::TRANSITION_IN);
    CoverAndRun([this] { GoToGamePlay(); });
    co_return;
  }
  DataController* data = DataController::Instance();
  CurrentDollData saved = data ? data->FakeData(_tempCurrentDollIndex) : CurrentDollData{};
  std::string plain = data ? data->GetDefaultSkin(saved.DefaultDollId) : std::string();
  if (saved.CurrentItemOnBody == plain) {
    PlayWithResetDoll();
    co_return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    _isClickedPlay = false;
    co_return;
  }
  // The warning's buttons may be pressed after this screen is gone, so both callbacks check the
  // reference before using it.
  Ref<Home> self = this;
  ui->ShowWarning(
      editWarning_,
      [self] {
        if (self) self->PlayWithResetDoll();
      },
      [self] {
        if (self) self->_isClickedPlay = false;
      });
}

// Runs the step once the transition covers the screen, or immediately when there is no transition,
// so play still starts. The step is dropped if this screen has been destroyed meanwhile, which is
// what lets callers capture a bare `this`.
void Home::CoverAndRun(std::function<void()> behindCover) {
  GameManager* manager = GameManager::Instance();
  Transition* transition = manager ? manager->TransitionEffect() : nullptr;
  Ref<Home> self = this;
  auto run = [self, behindCover = std::move(behindCover)] {
    if (self && behindCover) behindCover();
  };
  if (transition)
    transition->MoveIn(kCoverHold, run);
  else
    run();
}

// Makes the selected doll the current one, back at the eyes step and wearing its saved outfit.
// These values are stored before `GoToGamePlay`, which sets up the game straight away.
void Home::PlayWithResetDoll() {
  PlaySound(Configs::SOUND_INDEX::TRANSITION_IN);
  CoverAndRun([this] {
    UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::EYES);
    UserData::SetCurrentDollIndex(_tempCurrentDollIndex);
    DataController* data = DataController::Instance();
    if (data) UserData::SetCurrentDollSkinData(data->FakeData(_tempCurrentDollIndex).CurrentItemOnBody);
    GoToGamePlay();
  });
}

// Stops the play button's endless tween and those of the entries, then hands over to the game.
// `Unsubscribe` pairs with the `Subscribe` in `SetUpHome`, so the panel does not keep listening
// while the screen is hidden.
void Home::GoToGamePlay() {
  if (_playButton) Tween::Kill(_playButton.Get());
  for (auto& entry : _listDoll) {
    if (entry) entry->KillTweens();
  }
  if (GameController* game = GameController::Instance()) game->SetUpGamePlay();
  if (_settingsPanel) _settingsPanel->Unsubscribe();
  NormalHide(nullptr);
}

// ---- settings panel -----------------------------------------------------------------------------

void Home::OnClickSetting() {
  if (_settingsPanel) _settingsPanel->OnClickSetting();
}
void Home::OffToggleSetting() {
  if (_settingsPanel) _settingsPanel->OffToggleSetting();
}
void Home::ToggleSetting(bool isForceOff) {
  if (_settingsPanel) _settingsPanel->ToggleSetting(isForceOff);
}
void Home::ToggleVibrate() {
  if (_settingsPanel) _settingsPanel->ToggleVibrate();
}
void Home::ToggleSound() {
  if (_settingsPanel) _settingsPanel->ToggleSound();
}
void Home::ToggleMusic() {
  if (_settingsPanel) _settingsPanel->ToggleMusic();
}
bool Home::SettingState() const { return _settingsPanel && _settingsPanel->SettingState(); }
// Without a panel this answers true, while the two queries around it answer false.
bool Home::EnableToggleSetting() const { return !_settingsPanel || _settingsPanel->EnableToggleSetting(); }
bool Home::SubscribedToSettingCallback() const { return _settingsPanel && _settingsPanel->Subscribed(); }

// ---- album and daily reward ---------------------------------------------------------------------

void Home::OnClickAlbum() {
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  if (UIManager* ui = UIManager::Instance()) ui->ShowAlbum();
}

void Home::OnClickWardrobe() {
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  if (UIManager* ui = UIManager::Instance()) ui->ShowWardrobe();
}

void Home::OnClickDailyReward() {
  PlaySound(Configs::SOUND_INDEX::BUTTON);
  if (UIManager* ui = UIManager::Instance()) ui->ShowDailyReward();
}

void Home::SetDailyRewardBtn() {
  // An unreadable or far-ahead stored time is mended first, so the button never locks the gift away.
  auto state = DailyRewardClock::Settle(WallClock::Now());
  bool dot = state == DailyRewardClock::State::Waiting;
  bool shown = true;
  // A future time wins over the count, so in the day after the seventh claim the state is still
  // `NotYet`; the count is what hides the button then.
  if (state == DailyRewardClock::State::NotYet) shown = UserData::DailyRewardCount() < DailyRewardClock::kDays;
  if (state == DailyRewardClock::State::AllClaimed) shown = false;
  if (_redDot) _redDot->SetActive(dot);
  if (_dailyRewardBtn) _dailyRewardBtn->SetActive(shown);
  if (dot)
    StartDailyRewardPulse();
  else
    KillTweenBtn();
}

// One round lasts 1.8 seconds: a second of rest, then two beats of 0.2 up and 0.2 down. The old
// sequence is stopped first, or two would fight over the same scale.
void Home::StartDailyRewardPulse() {
  KillTweenBtn();
  Node* button = _dailyRewardBtn.Get();
  if (!button) return;
  _dailyRewardSequence = Tween::NewSequence();
  _dailyRewardSequence.AppendInterval(1)
      .Append(Tween::Scale(button, 1.5f, 0.2f))
      .Append(Tween::Scale(button, 1.0f, 0.2f))
      .Append(Tween::Scale(button, 1.5f, 0.2f))
      .Append(Tween::Scale(button, 1.0f, 0.2f));
  _dailyRewardSequence.SetLoops(-1).SetAmbient();
}

void Home::KillTweenBtn() {
  _dailyRewardSequence.Kill(false);
  _dailyRewardSequence = {};
  // A pulse stopped midway would leave the button enlarged, so its size is put back by hand.
  if (_dailyRewardBtn) _dailyRewardBtn->SetLocalScale({1, 1, 1});
}
