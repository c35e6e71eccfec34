#include "game/ui/Loading.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Loading)

const std::vector<std::string>& Loading::FirstPictures() {
  static const std::vector<std::string> pictures = {"UI/Common/background", "UI/Common/logo", "UI/Loading/hanger",
                                                    "UI/Loading/bar_back", "UI/Loading/bar_fill"};
  return pictures;
}

void Loading::Configure(TemplateReader& reader) {
  Scene::Configure(reader);
  reader.Bind("_loadingProgress", _loadingProgress);
  reader.Bind("_logo", _logo);
}

void Loading::Awake() {
  Scene::Awake();
  // The bar is a left-to-right fill whatever the picture's own setting.
  if (_loadingProgress) {
    _loadingProgress->type = Image::Type::Filled;
    _loadingProgress->fillMethod = Image::FillMethod::Horizontal;
    _loadingProgress->fillOrigin = 0;
  }
}

void Loading::OnDestroy() {
  CoverDressUp(false);
  Scene::OnDestroy();
}

// The dress-up screen is built with the start-up scene and lies under this opaque one; drawing it
// would rasterise a full-screen background and the doll that nobody sees before the first frame.
void Loading::CoverDressUp(bool covered) {
  if (covered && !_dressUpGroup) {
    GameController* game = GameController::Instance();
    // Only where this screen is drawn over it: on the same canvas.
    Canvas* canvas = node().GetComponentInParent<Canvas>();
    if (!game || !canvas || game->node().GetComponentInParent<Canvas>() != canvas) return;
    CanvasGroup* group = game->node().GetComponent<CanvasGroup>();
    _dressUpGroup = group ? group : game->node().AddComponent<CanvasGroup>();
    _dressUpAlpha = _dressUpGroup->alpha;
    _dressUpGroup->alpha = 0;
  } else if (!covered && _dressUpGroup) {
    _dressUpGroup->alpha = _dressUpAlpha;
    _dressUpGroup = {};
  }
}

void Loading::LoadingScreen(float loadingTime) {
  CoverDressUp(true);
  if (_musicStart) StopRoutine(_musicStart);
  _musicStart = StartRoutine(StartMusicOnceShown());
  _loadingSequence.Kill(false);
  _loadingSequence = Tween::NewSequence();
  if (_loadingProgress) {
    _loadingProgress->fillAmount = 0;
    _loadingSequence.Append(Tween::FillAmount(_loadingProgress.Get(), kFillTarget, loadingTime));
  }
  _loadingSequence.OnComplete([this] { _countDown = StartRoutine(CountDown()); });
  if (_logo) Tween::Fade(_logo.Get(), 1, kLogoFade).SetDelay(kLogoDelay);
}

// The music, and with it the sound device (tens of milliseconds to open, over a hundred where no
// device answers), waits for the next frame: the screen a player waits for at launch comes first.
Routine Loading::StartMusicOnceShown() {
  co_await NextFrame();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic();
}

Routine Loading::CountDown() {
  co_await Wait(kFallbackSeconds);
  // Without an ad manager nothing else would ever end loading.
  AppOpenAdManager* ads = AppOpenAdManager::Instance();
  if (!ads || !ads->_isForceLoad) DoneLoading();
}

void Loading::StopCountDown() {
  if (!_countDown) return;
  StopRoutine(_countDown);
  _countDown = {};
}

void Loading::DoneLoading() {
  // The callers test the shared flag first; this one keeps a stray second call harmless too.
  if (_done) return;
  _done = true;
  if (AppOpenAdManager* ads = AppOpenAdManager::Instance()) ads->_isForceLoad = true;
  StopCountDown();
  // The slow fill must stop here, or it would compete with the final fill to 1 below.
  _loadingSequence.Kill(false);
  if (_logo) Tween::Kill(_logo.Get());
  auto cover = [this] {
    GameManager* manager = GameManager::Instance();
    Transition* transition = manager ? manager->TransitionEffect() : nullptr;
    Ref<Loading> self = this;
    auto next = [self] {
      if (self) self->OpenNextScreen();
    };
    if (transition)
      transition->MoveIn(kCoverHold, next);
    else
      next();
  };
  // The cover waits until the bar is seen to be full. Without a bar it comes at once.
  if (_loadingProgress)
    Tween::FillAmount(_loadingProgress.Get(), 1, kFinishFill).OnComplete(cover);
  else
    cover();
}

void Loading::OpenNextScreen() {
  CoverDressUp(false);
  if (UserData::IsSkipHome()) {
    if (GameController* game = GameController::Instance()) game->SetUpGamePlay();
  } else if (UIManager* ui = UIManager::Instance()) {
    ui->ShowHome();
  }
  AppOpenAdManager* ads = AppOpenAdManager::Instance();
  if (ads) ads->IsLoadingScreenDone = true;
  if (MediationManager* mediation = MediationManager::Instance()) mediation->ResetInterstitialCountDown();
  if (ads) ads->CheckShowCollapBanner();
  Destroy(GetNode());
}
