/*
 * Takes the doll's photo, from choosing a pose to the saved file and the move to the battle.
 * SetUpCapture opens the panel and selects the first pose button; TakeScreenShot checks free
 * space, hides the panel and plays the flash; EndFrame then renders, crops and writes the picture
 * with its look. _isCanScreenShoot closes once a shot begins and is opened again by SetUpCapture,
 * so repeated taps do not start a second one. The hand hint runs beside this and is restarted
 * whenever the selection changes.
 */
#include "game/photos/Capture.h"

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/resources/Template.h"
#include "engine/storage/AtomicFile.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/photos/ButtonCapture.h"
#include "game/photos/PhotoFiles.h"
#include "game/photos/PhotoLook.h"
#include "game/ui/UIManager.h"

using namespace engine;
using SOUND = Configs::SOUND_INDEX;

POMELLE_REGISTER_COMPONENT(Capture)

namespace {

void PlaySound(SOUND sound) {
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(sound, 1);
}

void ShowClickEffect(bool isShow) {
  if (GameManager* manager = FindManager<GameManager>()) manager->ShowClickEffect(isShow);
}

constexpr Vec3 kHandOffset{65, -55, 0};
constexpr float kScreenShootCameraZ = -10;

}  // namespace

void Capture::Configure(TemplateReader& reader) {
  reader.Bind("_frame", _frame);
  reader.Bind("_flash", _flash);
  reader.Bind("_screenShootCamera", _screenShootCamera);
  reader.Bind("_mainCamera", _mainCamera);
  reader.Bind("_mainView", _mainView);
  reader.Bind("_listHide", _listHide);
  reader.Bind("_listButtonCapture", _listButtonCapture);
  reader.Bind("_frameCapture", _frameCapture);
  reader.Bind("_tutHand", _tutHand);
  reader.Read("lowSpaceText", lowSpaceText);
  reader.Read("noAdsText", noAdsText);
}

void Capture::Awake() {
  // What the template leaves unbound is taken from the parent canvas. The view must be settled
  // first, as the camera is read from it, and EndFrame later puts this camera back.
  if (!_mainView) _mainView = node().GetComponentInParent<Canvas>();
  if (!_mainCamera && _mainView) _mainCamera = _mainView->worldCamera;
  if (_flash) _flash->color.a = 0;
  // The banner takes the bottom of the screen: the panel and the viewfinder sit above it.
  const float moveY = LayoutDefaults::BannerOffset(FindManager<AppOpenAdManager>());
  for (Node* n : {_frame.Get(), _frameCapture.Get()}) {
    if (!n) continue;
    const Vec2 p = n->AnchoredPosition();
    n->SetAnchoredPosition({p.x, p.y + moveY});
  }
}

void Capture::Show(bool isShow) { node().SetActive(isShow); }

bool Capture::IsShown() const { return node().ActiveSelf(); }

bool Capture::IsTutShown() const { return _tutHand && _tutHand->ActiveSelf(); }

// The click effect is switched together with the panel, so both are off before the picture is
// rendered. EndFrame brings back the click effect alone.
void Capture::ShowUI(bool isShow) {
  for (auto& n : _listHide) {
    if (n) n->SetActive(isShow);
  }
  ShowClickEffect(isShow);
}

void Capture::SetUpCapture() {
  Show(true);
  _isCanScreenShoot = true;
  ShowUI(true);
  // The selection starts at the first button, or at nothing for an empty list. The loop sets all
  // buttons to unselected, and only afterwards is the chosen one switched on.
  _buttonCaptureSelected = _listButtonCapture.empty() ? Ref<ButtonCapture>() : _listButtonCapture.front();
  for (size_t i = 0; i < _listButtonCapture.size(); ++i) {
    if (ButtonCapture* b = _listButtonCapture[i].Get()) {
      b->SetDataButtonCapture(static_cast<int>(i), this);
      b->SetActiveButtonCapture(false);
    }
  }
  if (_buttonCaptureSelected) _buttonCaptureSelected->SetActiveButtonCapture(true);
  // The earlier hint is stopped before a new one starts; otherwise two waiting routines could both
  // bring up the hand.
  StopHandTut();
  _checkTut = StartRoutine(CheckTut());
}

void Capture::ResetStatusPose(ButtonCapture* button) {
  if (!_buttonCaptureSelected || !button) return;
  _buttonCaptureSelected->SetActiveButtonCapture(false);
  _buttonCaptureSelected = button;
  button->SetActiveButtonCapture(true);
  StopHandTut();
  _checkTut = StartRoutine(CheckTut());
}

// Waits out the delay, then places the hand on the selected button. It reads the selection after
// the wait and ends quietly if the hand or the button is not there.
Routine Capture::CheckTut() {
  co_await Wait(kTutDelay);
  if (!_tutHand || !_buttonCaptureSelected || !_buttonCaptureSelected->_btn) co_return;
  Node* hand = _tutHand.Get();
  hand->SetActive(true);
  hand->SetPosition(_buttonCaptureSelected->_btn->Position());
  hand->SetLocalPosition(hand->LocalPosition() + kHandOffset);
  // A slow press-in, so the hand reads as tapping rather than as a sticker.
  hand->SetLocalScale({1, 1, 1});
  // The loop count of -1 repeats without end, so this tween lasts until StopHandTut kills it.
  Tween::Scale(hand, 0.86f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetAmbient();
}

// Ends the hint at any stage, whether the routine is still waiting or the hand is already moving.
// It may be called when no hint is running.
void Capture::StopHandTut() {
  if (_tutHand) Tween::Kill(_tutHand.Get());
  if (_checkTut) StopRoutine(_checkTut);
  _checkTut = {};
  if (_tutHand) _tutHand->SetActive(false);
}

void Capture::OnClickCapture() {
  PlaySound(SOUND::BUTTON);
  TakeScreenShot();
  StopHandTut();
}

void Capture::TakeScreenShot() {
  if (!_isCanScreenShoot) return;
  StopHandTut();
  const std::uint64_t space = Platform::FreeSpaceMB(PhotoFiles::Folder());
  Log::Info("Available space ", space);
  // The gate is still open on this path, so the retry callback can enter again and measure the
  // space afresh. Declining goes to the battle without a photo.
  if (space <= kLowSpaceMB) {
    if (UIManager* ui = FindManager<UIManager>()) {
      Ref<Capture> self(this);
      ui->ShowWarning(
          lowSpaceText,
          [self] {
            if (self) self->TakeScreenShot();
          },
          [self] {
            if (self) self->StartRoutine(self->SkipScreenShot());
          });
    }
    return;
  }
  _isCanScreenShoot = false;
  ShowUI(false);
  // Without a flash image there is no tween to wait for, so the render starts at once.
  if (!_flash) {
    StartRoutine(EndFrame());
    return;
  }
  Ref<Capture> self(this);
  // The flash fades in, the shutter sounds, and the flash fades out after a delay. EndFrame starts
  // when the second fade is complete, so the flash is clear again before the picture is rendered.
  Tween::Fade(_flash.Get(), 1, kFlashIn).OnComplete([self] {
    if (!self || !self->_flash) return;
    PlaySound(SOUND::SCREEN_SHOOT);
    Tween::Fade(self->_flash.Get(), 0, kFlashOut).SetDelay(kFlashOutDelay).OnComplete([self] {
      if (!self) return;
      self->StartRoutine(self->EndFrame());
      if (AudioManager* audio = FindManager<AudioManager>()) audio->Vibrate();
    });
  });
}

Rect Capture::CropRect(Vec2 screenPixels, int canvasWidth, int canvasHeight) {
  const double ratio = screenPixels.x > 0 ? static_cast<double>(screenPixels.y) / screenPixels.x : 0;
  if (ratio <= 1.7) return {static_cast<float>((canvasWidth - 730) / 2), 180, 730, 1100};
  if (canvasHeight < 1346) return {0, 180, 720, 1086};
  return {0, static_cast<float>((canvasHeight - 1346) / 2 + 260), 720, 1086};
}

// Returns an empty image when there is no application or the render fails, which WritePhoto then
// refuses. Turning the crop over works like this: on a canvas 1280 high, y = 180 and height 1086
// give a top row of 1280 - 180 - 1086 = 14.
ImageData Capture::RenderPhoto(Rect crop, int canvasWidth, int canvasHeight) const {
  ImageData frame;
  Application* app = Application::Current();
  if (!app || !app->RenderCanvases(canvasWidth, canvasHeight, frame)) return {};
  // The crop counts from the bottom; pictures count rows from the top.
  return Crop(frame, {crop.x, canvasHeight - crop.y - crop.height, crop.width, crop.height});
}

// The pose is stored as the position of the selected button in _listButtonCapture, so reordering
// that list would change what the poses in saved photos mean.
PhotoLook Capture::CurrentLook() const {
  PhotoLook look;
  look.skin = UserData::CurrentDollSkinData();
  if (GameController* game = FindManager<GameController>()) look.background = game->CurrentBGIndex();
  for (size_t i = 0; i < _listButtonCapture.size(); ++i) {
    if (_buttonCaptureSelected && _listButtonCapture[i] == _buttonCaptureSelected) look.pose = static_cast<int>(i);
  }
  return look;
}

// Succeeds only if there is a picture, it encodes and the file is written. The look is turned to
// text and parsed back as a trial, so a look that could not be read later is not stored.
bool Capture::WritePhoto(const ImageData& photo, const PhotoLook& look, int number) {
  const std::filesystem::path path = PhotoFiles::PathOf(number);
  Log::Info("====== Save file to ", path.string());
  if (photo.Empty()) return false;
  // The render is drawn on an opaque clear colour, so the picture has no transparency to flatten.
  // A look that cannot be carried (a skin code out of shape) leaves the photo without one.
  const bool carries = PhotoLook::FromText(look.ToText()).has_value();
  if (!carries) Log::Warning("photo ", number, " is kept without its look: the skin code is out of shape");
  const std::string bytes = ImageCodec::EncodeJpegToMemory(photo, kJpegQuality, carries ? look.ToText() : "");
  return !bytes.empty() && AtomicFile::Write(path, bytes).ok;
}

Routine Capture::EndFrame() {
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Vec2 canvas = LayoutDefaults::CanvasSize(FindManager<DataController>());
  const int cw = static_cast<int>(canvas.x), ch = static_cast<int>(canvas.y);
  const Rect crop = CropRect(screen, cw, ch);
  if (_mainView && _screenShootCamera) {
    // The canvas is handed to the screenshot camera and a frame is allowed to end before
    // rendering. The main camera is put back once the file is written.
    _mainView->worldCamera = _screenShootCamera;
    _screenShootCamera->GetNode()->SetActive(true);
    _screenShootCamera->GetNode()->SetPosition({0, 0, kScreenShootCameraZ});
  }
  co_await EndOfFrame();
  const ImageData photo = RenderPhoto(crop, cw, ch);
  co_await EndOfFrame();
  // The number is read as the file is written: a failed write still uses it up.
  const int number = UserData::PhotoCount();
  if (!WritePhoto(photo, CurrentLook(), number)) Log::Error("Do not have enough space memory to save capture");
  // The count goes up even after a failed write, so a number is not given out twice; the album
  // passes over numbers without a file.
  UserData::SetPhotoCount(number + 1);
  if (_mainView) _mainView->worldCamera = _mainCamera;
  if (_screenShootCamera) _screenShootCamera->GetNode()->SetActive(false);
  if (GameController* game = FindManager<GameController>()) game->CompletedDoll();
  if (MediationManager* mediation = FindManager<MediationManager>()) mediation->ShowInterstitials(false, nullptr);
  ShowClickEffect(true);
  // The doll is completed and the interstitial requested before this pause, and the battle opens
  // after it.
  co_await Wait(kBattleDelay);
  if (GameController* game = FindManager<GameController>()) game->ShowBattle(true);
}

// The way on for a player who declines the low-space warning: after a pause the battle opens, with
// no photo written and no CompletedDoll call.
Routine Capture::SkipScreenShot() {
  co_await Wait(kSkipDelay);
  if (GameController* game = FindManager<GameController>()) game->ShowBattle(true);
}

// Turns on entries 0, 1 and 3 of _listHide and leaves the others as they are, so the order of that
// list in the template matters. A shorter list is tolerated.
void Capture::JustShowUI() {
  for (size_t i : {0u, 1u, 3u}) {
    if (i < _listHide.size() && _listHide[i]) _listHide[i]->SetActive(true);
  }
}
