// GameController, second half: moves between steps, the stage banner, the steps after the
// dressing, the completed doll and the ways out of the screen.
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/SDKManager.h"
#include "game/battle/Battle.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/Capture.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

using namespace engine;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
using SOUND = Configs::SOUND_INDEX;
using QuorinSDK::QN_Data;
using QuorinSDK::SDKManager;

namespace {

// Without a MediationManager in the scene the offer is skipped, so a step move never depends on
// ads being there.
void OfferInterstitial() {
  if (MediationManager* mediation = FindManager<MediationManager>()) mediation->ShowInterstitials(false, nullptr);
}

// Covers the screen, runs `callback` behind the cover and uncovers; without a transition the
// callback runs at once.
void BehindCover(std::function<void()> callback) {
  // The GameManager is looked up before Instance() is used, so a scene without one falls through
  // to the direct call.
  Transition* transition = FindManager<GameManager>() ? GameManager::Instance()->TransitionEffect() : nullptr;
  if (transition)
    transition->MoveIn(0.4f, std::move(callback));
  else if (callback)
    callback();
}

constexpr float kCaptureMoveTime = 1.0f;
constexpr float kBattleMoveTime = 0.6f;
// The gap, in seconds, between the old step's panel going away and the new one coming in.
constexpr float kStepPanelDelay = 0.2f;

}  // namespace

// The saved progress is the current step. _isClickedNextPrev locks both arrows from the tap until
// the new panel or the stage banner is done, so a quick second tap cannot skip a step.
void GameController::OnClickNextStep() {
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  if (c == PROGRESS_TYPE::BATTLE || _isClickedNextPrev) return;
  PlaySound(SOUND::NEXT_BUTTON);
  // The favourite is sent on leaving its step and then cleared, so going back and forward again
  // without a new pick does not send it twice.
  if (c == PROGRESS_TYPE::DRESS_TOP && !_dressTopFavorite.empty()) {
    SDKManager::AddTrackingEvent("Favorite_" + _dressTopFavorite);
    _dressTopFavorite.clear();
  }
  if (c == PROGRESS_TYPE::HAIR && !_hairFavorite.empty()) {
    SDKManager::AddTrackingEvent("Favorite_" + _hairFavorite);
    _hairFavorite.clear();
  }
  // Set once, when the first doll leaves the socks, and before CheckProgress, so the flag already
  // stands when that move reaches an interstitial offer.
  if (!UserData::IsStartShowInterAds() && UserData::CurrentDollIndex() == 0 && c == PROGRESS_TYPE::SOCKS) {
    UserData::SetIsStartShowInterAds(true);
  }
  CheckProgress(+1);
}

// EYES is the first step, so there is nothing before it. A move back offers its interstitial here;
// a move forward gets one from CheckNextStep, and only at the end of a stage.
void GameController::OnClickPrevStep() {
  if (UserData::CurrentProgress() == PROGRESS_TYPE::EYES || _isClickedNextPrev) return;
  PlaySound(SOUND::PREV_BUTTON);
  CheckProgress(-1);
  OfferInterstitial();
}

// Saves the new step first, because the arrows, CheckNextStep and the later callbacks all read it
// from UserData. Then the old panel is hidden and the rest hangs on the end of that. For an
// ordinary step the chain is: hide the panel, CheckNextStep, wait 0.2 s, show the new panel,
// release the lock.
void GameController::CheckProgress(int add) {
  _isClickedNextPrev = true;
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  if (add > 0 && (c == PROGRESS_TYPE::DRESS_TOP || c == PROGRESS_TYPE::BOTTOM) &&
      _maxProgressIndex >= static_cast<int>(c) && _doll) {
    _doll->ChangeRandomAnim();
  }
  const bool wearsDress = _doll && _doll->IsWearDress();
  // Progress is told whether a dress is worn, since the choice of the next step may depend on it.
  // Without a Progress the step stays where it is.
  const PROGRESS_TYPE next = _progress ? _progress->GetProgress(add, wearsDress) : c;
  UserData::SetCurrentProgress(next);
  CheckNextPrevBtn();
  // The photo step has no tiles, so the panel goes without a callback and the capture view takes
  // its place.
  if (next == PROGRESS_TYPE::CAMERA) {
    ShowItemsFrame(false, nullptr, nullptr);
    ShowCapture(true);
  } else {
    ShowItemsFrame(false, nullptr, [this] {
      CheckNextStep([this] { StartRoutine(DelayShowItemFrame([this] { _isClickedNextPrev = false; })); });
    });
  }
  if (next == PROGRESS_TYPE::BACK_GROUND) SetScalePosDoll({0, Configs::DEFAULT_POS_Y_DOLL, 0}, {1, 1, 1});
  // Has to follow CheckNextPrevBtn, which has just shown the button. A step beyond the furthest
  // one reached starts without it: with _maxProgressIndex 4, moving to step 5 hides the button,
  // while going back to step 3 leaves it.
  if (_maxProgressIndex < static_cast<int>(next) && _nextBtn) _nextBtn->ShowButton(false);
}

// Has two ways out. Within a stage it sets up the tiles and runs the callback at once. When
// Progress reports a finished stage it shows the banner instead and drops the callback, so that
// path must release the arrows by itself.
void GameController::CheckNextStep(Callback callback) {
  if (!_progress || !_progress->IsWasNextStep) {
    if (_progress) _progress->SetUpProgress();
    if (callback) callback();
    return;
  }
  const int stage = _progress->Step();
  // Counts the first doll's finished stages so that each event goes out once. With the counter at
  // 0 and Step() at 1, "finish_head" is sent and the counter becomes 1; passing the same stage
  // again finds 1 < 1 false and sends nothing.
  if (UserData::CurrentDollIndex() == 0 && UserData::FinishStepDoll00() < stage) {
    const int counter = UserData::FinishStepDoll00();
    static const char* const kStageEvents[] = {"finish_head", "finish_body", "finish_limb"};
    if (counter >= 0 && counter < 3) SDKManager::AddTrackingEvent(kStageEvents[counter]);
    UserData::SetFinishStepDoll00(counter + 1);
  }
  // The background step is in no stage (Step() is 0), so the last event needs its own test.
  if (UserData::CurrentDollIndex() == 0 && UserData::FinishStepDoll00() == 3 &&
      UserData::CurrentProgress() == PROGRESS_TYPE::BACK_GROUND) {
    SDKManager::AddTrackingEvent("finish_acc");
    // Storing 4 makes the test for 3 fail from now on, so the last event is not repeated.
    UserData::SetFinishStepDoll00(4);
  }
  OfferInterstitial();
  ShowNextPrevBtn(true, false);
  ShowNextPrevBtn(false, false);
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  // After the head accessories and the socks the effect plays at once; at the background step it
  // is only noted in _checkShowEffect.
  if (c == PROGRESS_TYPE::HEAD_ACCESSORY || c == PROGRESS_TYPE::SOCKS)
    ShowShuffleDollEffect();
  else if (c == PROGRESS_TYPE::BACK_GROUND)
    _checkShowEffect = true;
  // Stands in for the dropped callback. Without it _isClickedNextPrev would stay set and the
  // arrows, undo, redo and the surprise would all ignore taps.
  Callback afterBanner = [this] {
    _isClickedNextPrev = false;
    if (_progress) _progress->SetUpProgress();
  };
  if (_stepCompleted)
    _stepCompleted->ShowStepCompleted(true, afterBanner, nullptr);
  else
    ShowItemsFrame(true, afterBanner, nullptr);
  PlaySound(SOUND::END_STEP);
}

// The callback is taken by value because the coroutine goes on after the caller has returned and
// must own what it will call.
Routine GameController::DelayShowItemFrame(Callback callbackShow) {
  co_await Wait(kStepPanelDelay);
  ShowItemsFrame(true, std::move(callbackShow), nullptr);
}

// There is no way back from the first step, and the photo step shows neither arrow.
void GameController::CheckNextPrevBtn() {
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  ShowNextPrevBtn(false, c != PROGRESS_TYPE::EYES && c != PROGRESS_TYPE::CAMERA);
  ShowNextPrevBtn(true, c != PROGRESS_TYPE::CAMERA);
}

void GameController::ShowNextPrevBtn(bool isNextBtn, bool isShow) {
  const Ref<NextPrevStepBtn>& button = isNextBtn ? _nextBtn : _prevBtn;
  if (button) button->ShowButton(isShow);
}

// Hiding kills the holder's move first, so a glide still under way cannot set up the photo after
// the view was closed. Showing moves the doll into place for 1 s and sets up the photo on arrival,
// or at once when there is no holder.
void GameController::ShowCapture(bool isShow) {
  if (!isShow) {
    holderMove_.Kill();
    if (_capture) _capture->Show(false);
    return;
  }
  ShowPickButtons(false);
  auto open = [this] {
    if (_capture) _capture->SetUpCapture();
  };
  if (!_dollHolder) return open();
  holderMove_.Kill();
  holderMove_ = Tween::LocalMoveY(_dollHolder.Get(), MoveY() + capturePosY_, kCaptureMoveTime)
                    .SetEase(Ease::OutCubic)
                    .OnComplete(open);
}

// Leads to the battle by way of the doll's glide back to its default height. Hiding has to undo
// whichever part has been reached: the glide, the before and after show, or the battle itself.
void GameController::ShowBattle(bool isShow) {
  if (!isShow) {
    // Nothing of the way to the battle may open it later behind another screen.
    holderMove_.Kill();
    StopBeforeAfter();
    if (_battle) _battle->Show(false);
    return;
  }
  // This also kills a glide to the photo that is still running, so two tweens never pull the
  // holder at once.
  ShowCapture(false);
  auto open = [this] {
    // CompletedDoll raises the index, so 1 means that the first doll has just been finished. That
    // doll gets the before and after show, which sets up the battle at its own end.
    if (UserData::CurrentDollIndex() == 1) {
      beforeAfter_ = StartRoutine(BeforeAfter());
      return;
    }
    if (_battle) _battle->SetUpBattle(_doll.Get());
    if (_doll) _doll->ChangeAnimPose(Configs::DOLL_ANIM_STATE::IDLE);
  };
  if (!_dollHolder) return open();
  holderMove_ = Tween::LocalMoveY(_dollHolder.Get(), Configs::DEFAULT_POS_Y_DOLL, kBattleMoveTime)
                    .SetEase(Ease::OutCubic)
                    .OnComplete(open);
}

// Closes the finished doll and makes the next one current. The order matters: the outfit must be
// saved under the old index before the index moves on and the next doll's outfit replaces it in
// UserData.
void GameController::CompletedDoll() {
  DataController* data = DataController::Instance();
  _dollData.CurrentItemOnBody = UserData::CurrentDollSkinData();
  if (data) data->SaveDollData(_dollData, UserData::CurrentDollIndex());
  history_.Clear();
  RefreshPickButtons();
  const int index = UserData::CurrentDollIndex() + 1;
  UserData::SetCurrentDollIndex(index);
  UserData::SetCurrentProgress(PROGRESS_TYPE::EYES);
  if (data) {
    // The list must reach the new index before FakeData is asked for it: with one doll in the list
    // and index 1, 1 >= 1 creates another.
    if (index >= static_cast<int>(data->_currentData.ListCurrentDollData.size())) data->CreateRandomDoll();
    UserData::SetCurrentDollSkinData(data->FakeData(index).CurrentItemOnBody);
  }
  UserData::SetIsPlayFirstLevel(true);
  // Replaying a doll that was already counted sends nothing. With a count of 2 and index 3, the
  // events are completed_level_3, win_level_3 and finish_doll_2, the last being numbered from
  // zero. Each series has its own cap; finish_doll stops at 10, which is n = 11.
  if (index > UserData::DollCompletedCount()) {
    UserData::SetDollCompletedCount(index);
    const int n = index;
    if (n <= 20) SDKManager::PushAFEvent("completed_level_" + std::to_string(n));
    if (n <= 100) SDKManager::AddTrackingEvent("win_level_" + std::to_string(n));
    if (n - 1 <= 10) SDKManager::AddTrackingEvent("finish_doll_" + std::to_string(n - 1));
  }
}

// Shows the doll in its starting look, then in the player's outfit, and then opens the battle,
// after 6.6 s of waits in all. The outfit is kept twice: in the routine for its own use, and in
// beforeAfterKept_ for StopBeforeAfter, which cannot reach the routine's locals.
Routine GameController::BeforeAfter() {
  beforeAfterKept_ = _doll ? _doll->GetDollData() : std::vector<std::string>{};
  const std::vector<std::string> kept = beforeAfterKept_;
  UIManager* ui = FindManager<UIManager>();
  if (ui) ui->ShowCurtain(true);
  co_await Wait(1);
  if (_doll) _doll->ChangeAnimPose(Configs::DOLL_ANIM_STATE::IDLE);
  if (ui) ui->ShowCurtain(false);
  if (DataController* data = DataController::Instance(); data && _doll) {
    // The index already points to the next doll, so the one on show is at index - 1.
    const int designer = data->FakeData(UserData::CurrentDollIndex() - 1).DefaultDollId;
    _doll->SetDollData(DataController::ConvertStringToListSkinData(data->GetDefaultSkin(designer)));
    _doll->WearDirtyDress();
  }
  co_await Wait(0.4);
  if (_beforeAfterText) {
    _beforeAfterText->text = beforeText_;
    _beforeAfterText->GetNode()->SetActive(true);
  }
  co_await Wait(2.5);
  if (_beforeAfterText) _beforeAfterText->text = afterText_;
  if (_doll && !kept.empty()) _doll->SetDollData(kept);
  // The outfit is back on the doll, so a stop during the last wait has nothing left to restore.
  beforeAfterKept_.clear();
  ShowShuffleDollEffect();
  co_await Wait(2.7);
  if (_beforeAfterText) _beforeAfterText->GetNode()->SetActive(false);
  // The handle is dropped before the battle is set up, so a ShowBattle(false) from here on does
  // not try to stop a routine that is finishing.
  beforeAfter_ = {};
  if (_battle) _battle->SetUpBattle(_doll.Get());
  if (_doll) _doll->ChangeAnimPose(Configs::DOLL_ANIM_STATE::IDLE);
}

// Puts back what an interrupted show may have left behind: the caption, the curtain and the
// starting look on the doll. An empty handle means that no show is running, and then nothing is
// touched.
void GameController::StopBeforeAfter() {
  if (!beforeAfter_) return;
  StopRoutine(beforeAfter_);
  beforeAfter_ = {};
  if (_beforeAfterText) _beforeAfterText->GetNode()->SetActive(false);
  if (UIManager* ui = FindManager<UIManager>()) ui->HideCurtain();
  if (_doll && !beforeAfterKept_.empty()) _doll->SetDollData(beforeAfterKept_);
  beforeAfterKept_.clear();
}

// The index must equal rating_location exactly: with 2 there, the prompt is due while the index is
// 2 and not at 3, even if it was never shown.
bool GameController::ShouldShowRate() const {
  return UserData::CurrentDollIndex() == QN_Data::GetIntData("rating_location") &&
         QN_Data::GetBoolData("rating_popup") && !UserData::IsShowedRate();
}

// The new game is handed to the rating prompt as its continuation, so the screen is not covered
// while the prompt is up.
void GameController::DoneGame() {
  auto next = [this] { BehindCover([this] { SetNewGame(); }); };
  UIManager* ui = FindManager<UIManager>();
  if (ui && ShouldShowRate())
    ui->ShowRate(next);
  else
    next();
}

// Runs behind the cover. The battle gives the doll back before it is hidden and before
// SetUpGamePlay prepares the screen for the next doll.
void GameController::SetNewGame() {
  if (_battle) _battle->BackPlayerDollToGamePlay();
  ShowBattle(false);
  SetUpGamePlay();
}

// On the way home the rating is asked for only from the battle, where a doll has just been
// finished.
void GameController::OnClickBackHome() {
  PlaySound(SOUND::BUTTON);
  UIManager* ui = FindManager<UIManager>();
  if (ui && _battle && _battle->IsShown() && ShouldShowRate()) {
    ui->ShowRate([this] { BackToHome(); });
    return;
  }
  BackToHome();
}

// The two flags fall at once, but the screen is cleared and the home shown only behind the cover,
// so the player does not see the dressing being emptied.
void GameController::BackToHome() {
  PlaySound(SOUND::TRANSITION_OUT);
  isFirstShowCollap = false;
  IsIngame = false;
  BehindCover([this] {
    ClearDataGamePlay();
    if (AppOpenAdManager* ads = FindManager<AppOpenAdManager>()) ads->ShowCollapBanner(true, BANNER_TYPE::NORMAL);
    if (UIManager* ui = FindManager<UIManager>()) ui->ShowHome();
    if (_dollHolder && _dollHolder->ChildCount() == 3 && _battle) _battle->BackPlayerDollToGamePlay();
  });
}

// Enters the dressing without CheckProgress, so it does the work of a step move itself: arrows,
// panel and SetUpProgress.
void GameController::DoneFaceWash() {
  HideForPrince(false);
  if (_princeDrama) _princeDrama->GetNode()->SetActive(false);
  CheckNextPrevBtn();
  ShowItemsFrame(true, nullptr, nullptr);
  if (_progress) _progress->SetUpProgress();
  IsIngame = true;
  UserData::SetIsPlayFirstLevel(true);
  UserData::SetIsSkipHome(false);
  if (AppOpenAdManager* ads = FindManager<AppOpenAdManager>()) ads->ShowCollapBanner(true, BANNER_TYPE::COLLAPSIBLE);
}

// Relies on the order of the steps: EARRING is the last dressing step, and after it a tap on the
// doll does nothing. Each doll directly under the holder reacts, not just _doll.
void GameController::OnClickOnDoll() {
  if (UserData::CurrentProgress() > PROGRESS_TYPE::EARRING || !_dollHolder) return;
  for (const auto& child : _dollHolder->Children()) {
    if (auto* doll = child->GetComponent<DollController>()) doll->ChangeRandomAnim();
  }
}

void GameController::ShowShuffleDollEffect() {
  if (_doll) _doll->ShowShuffleEffect();
}

// No handle is kept, so the action cannot be called off by the caller; the callback must suit
// whatever state the screen is in after the delay.
void GameController::DelayAction(float delay, Callback callback) {
  StartRoutine(DelayActionRoutine(delay, std::move(callback)));
}

Routine GameController::DelayActionRoutine(float delay, Callback callback) {
  co_await Wait(delay);
  if (callback) callback();
}
