/*
 * Makes screens and popups on demand and drives the overlays. Start opens the loading screen;
 * screens, popups and the caption go through Bring, which makes or reuses an instance, and are
 * then set up by their own methods. Toasts are separate instances behind a cooldown flag, while
 * the curtain and the splash are bound nodes switched on and off. Closing, opening or hiding the
 * curtain first stops the routine of an earlier opening, whose end would otherwise hide it.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/analytics/QN_Data.h"
#include "game/audio/AudioManager.h"
#include "game/ui/Caption.h"
#include "game/ui/Comfort.h"
#include "game/ui/DailyReward.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/Popup.h"
#include "game/ui/Rate.h"
#include "game/ui/Setting.h"
#include "game/ui/Toast.h"
#include "game/ui/Wardrobe.h"
#include "game/ui/Warning.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(UIManager)

void UIManager::Configure(TemplateReader& reader) {
  reader.Bind("_sceneParent", _sceneParent);
  reader.Bind("_popupParent", _popupParent);
  reader.Read("_toast", _toast);
  reader.Bind("_curtain", _curtain);
  reader.Bind("_splashScreen", _splashScreen);
}

void UIManager::Awake() {
#if !defined(__ANDROID__)
  Platform::SetLinkHandler(Platform::DesktopLinkHandler);
#endif
}

void UIManager::Start() { ShowLoading(Random::Range(kMinLoadingTime, kMaxLoadingTime)); }

::Home* UIManager::Home() const { return _home.Get(); }
// These getters return null until the popup is first made and again once it is destroyed. A
// non-null result says that it exists, not that it is visible.
Setting* UIManager::CurrentSetting() const { return _setting.Get(); }
Rate* UIManager::CurrentRate() const { return _rate.Get(); }
Warning* UIManager::CurrentWarning() const { return _warning.Get(); }
Popup* UIManager::CurrentAlbum() const { return _album.Get(); }
DailyReward* UIManager::CurrentDailyReward() const { return _dailyReward.Get(); }
Wardrobe* UIManager::CurrentWardrobe() const { return _wardrobe.Get(); }
Comfort* UIManager::CurrentComfort() const { return _comfort.Get(); }
Caption* UIManager::CurrentCaption() const { return _caption.Get(); }

// Returns the instance active and last among its siblings, or null if it could not be made, in
// which case callers skip their set-up. `prepare` runs only on a newly made instance, so whatever
// must be fresh at each showing belongs in the caller's set-up call.
template <typename T, typename Prepare>
T* UIManager::Bring(Ref<T>& field, const char* path, Node* parent, Prepare prepare) {
  if (!field) {
    auto t = Resources::LoadTemplate(path);  // a missing one warns once here
    T* made = t ? InstantiateAs<T>(*t, parent, false) : nullptr;
    if (!made) return nullptr;
    made->node().SetLocalPosition({0, 0, 0});
    made->node().SetLocalRotation(0);
    prepare(*made);
    // Switched off after preparing, so a new instance goes through the same activation below as a
    // reused one.
    made->node().SetActive(false);
    field = made;
  }
  T* shown = field.Get();
  shown->node().SetActive(true);
  shown->node().SetAsLastSibling();
  return shown;
}

void UIManager::ShowLoading(float loadingTime) {
  auto reset = [](Scene& s) { s.ResetScene(); };
  if (Loading* loading = Bring(_loading, "UI/Scenes/Loading", _sceneParent.Get(), reset)) {
    loading->NormalShow();
    loading->LoadingScreen(loadingTime);
  }
}

void UIManager::ShowHome() {
  auto reset = [](Scene& s) { s.ResetScene(); };
  if (::Home* home = Bring(_home, "UI/Scenes/Home", _sceneParent.Get(), reset)) {
    home->NormalShow();
    home->SetUpHome();
  }
}

namespace {
// Takes the base class, so one function can serve as `prepare` for the different popup types.
void ResetPopup(Popup& p) { p.Reset(); }
}  // namespace

void UIManager::ShowSetting() {
  if (Setting* popup = Bring(_setting, "UI/Popups/Setting", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpSetting();
  }
}

void UIManager::ShowComfort() {
  if (Comfort* popup = Bring(_comfort, "UI/Popups/Comfort", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpComfort();
  }
}

void UIManager::ShowCaption(const std::string& text) {
  // Unlike the popups, a caption gets no reset and no scale-in, only its text.
  if (Caption* caption = Bring(_caption, "UI/Caption/Caption", _popupParent.Get(), [](Caption&) {})) {
    caption->ShowCaption(text);
  }
}

void UIManager::ShowRate(Callback callback) {
  if (Rate* popup = Bring(_rate, "UI/Popups/Rate", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpRate(std::move(callback));
  }
}

void UIManager::ShowWarning(const std::string& text, Callback callbackAccept, Callback callbackDeny) {
  if (Warning* popup = Bring(_warning, "UI/Popups/Warning", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    // One Warning instance serves each request, so a second one made while it is open replaces the
    // text and both callbacks of the first.
    popup->SetUpWarning(text, std::move(callbackAccept), std::move(callbackDeny));
  }
}

void UIManager::ShowAlbum() {
  if (Popup* popup = Bring(_album, "UI/Popups/Album", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpPopup();
  }
}

void UIManager::ShowDailyReward() {
  if (DailyReward* popup = Bring(_dailyReward, "UI/Popups/DailyReward", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpDailyReward();
  }
}

void UIManager::ShowWardrobe() {
  if (Wardrobe* popup = Bring(_wardrobe, "UI/Popups/Wardrobe", _popupParent.Get(), ResetPopup)) {
    popup->OnScaleIn();
    popup->SetUpWardrobe();
  }
}

void UIManager::ShowToast(const std::string& message) {
  if (!_allowToast || !_toast) return;
  Toast* toast = InstantiateAs<Toast>(*_toast, GetNode(), false);
  if (!toast) return;
  toast->node().SetLocalPosition({0, 0, 0});
  // No field keeps the toast, as it destroys itself after its 2 s rise. With a gap of 0.6 s,
  // toasts started at 0, 0.6, 1.2 and 1.8 s can be on screen together.
  toast->ShowToast(message, kToastHeight, kToastTime);
  // The flag drops only once a toast was made, so a failed one does not use up the cooldown.
  _allowToast = false;
  StartRoutine(ToastCoolDown());
}

Routine UIManager::ToastCoolDown() {
  // Real time, like the toast's own tweens, so a paused game does not hold back the next message.
  co_await WaitRealtime(kToastGap);
  _allowToast = true;
}

void UIManager::ShowSplash(bool isEnable, Callback callBack) {
  // Negative or huge remote values would make no sense as a fade time.
  float fade = static_cast<float>(QuorinSDK::QN_Data::GetIntDataInRange("inter_delay_time", 0, 600)) / 10.0f;
  // The callback still runs when there is nothing to fade, so a caller that waits for it can go
  // on.
  if (fade <= 0 || !_splashScreen) {
    if (callBack) callBack();
    return;
  }
  CanvasGroup* splash = _splashScreen.Get();
  // A hide while the fade-in runs must not let that fade call back later.
  Tween::Kill(splash);
  splash->GetNode()->SetActive(true);
  // Reset in the same call as the activation, so the fade starts from nothing whatever opacity an
  // earlier showing left.
  splash->alpha = 0;
  if (isEnable) {
    Tween::Fade(splash, 1, fade).OnComplete([callBack] {
      if (callBack) callBack();
    });
    return;
  }
  splash->alpha = 0;
  splash->GetNode()->SetActive(false);
  if (callBack) callBack();
}

namespace {

// With reduced motion the drapes are where the animation ends at once: no slide, no sway. The
// flow still waits as long as before.
void SkipSwayWhenStill(SkeletonGraphic& curtain) {
  AnimationState* state = curtain.state();
  if (!Motion::Reduced() || !state) return;
  // Has to run after SetAnimation, since it advances whatever track 0 holds at this moment. Moving
  // a just-started animation on by its whole duration takes it to its end.
  if (const TrackEntry* entry = state->GetCurrent(0); entry && entry->animation) {
    state->Update(entry->animation->duration);
  }
}

}  // namespace

void UIManager::ShowCurtain(bool isShow) {
  SkeletonGraphic* curtain = _curtain.Get();
  if (!curtain) return;
  // A close during the opening must not be hidden by the opening's end.
  StopRoutine(_curtainRoutine);
  // Needed for opening as well, because HideCurtain or an earlier opening may have left the node
  // inactive.
  curtain->GetNode()->SetActive(true);
  if (isShow) {
    if (curtain->state()) curtain->state()->SetAnimation(0, "closed", false);
    SkipSwayWhenStill(*curtain);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_INDEX::CURTAIN_CLOSE, 1);
    // No routine is started for a close, so the curtain stays up until a later call opens or hides
    // it.
    return;
  }
  _curtainRoutine = StartRoutine(OpenCurtain());
}

void UIManager::HideCurtain() {
  StopRoutine(_curtainRoutine);
  if (_curtain) _curtain->GetNode()->SetActive(false);
}

Routine UIManager::OpenCurtain() {
  SkeletonGraphic* curtain = _curtain.Get();
  if (!curtain) co_return;
  if (curtain->state()) curtain->state()->SetAnimation(0, "open", false);
  SkipSwayWhenStill(*curtain);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_INDEX::CURTAIN_OPEN, 1);
  // Gives the opening time to play before the node is switched off. Afterwards the code asks
  // `_curtain` again and not the local pointer, because the curtain may have been destroyed during
  // the wait.
  co_await Wait(kCurtainOpenLinger);
  if (_curtain) _curtain->GetNode()->SetActive(false);
}
