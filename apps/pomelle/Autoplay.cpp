/*
 * Plays the game by itself through simulated pointer input until the wanted number of dolls is
 * finished. Each call of Step does at most one thing: send a queued pointer event, let a wait run
 * down, or look at the screen and decide the next move. Act looks from the top layer down, through
 * overlays, popups, loading, home and gameplay, and the first layer that claims the screen ends
 * the look. Taps and drags are not sent directly but queued in pointer_, so a decision is made
 * only when the queue and the wait are used up. screen_ holds the name of what was last seen, for
 * the message printed when a doll takes too long.
 */
#include "apps/pomelle/Autoplay.h"

#include <filesystem>
#include <ostream>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Battle.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/BGItem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/ButtonCapture.h"
#include "game/photos/Capture.h"
#include "game/ui/Home.h"
#include "game/ui/Loading.h"
#include "game/ui/Rate.h"
#include "game/ui/UIManager.h"
#include "game/ui/Warning.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "services/consent/ConsentFormOverlay.h"

using namespace engine;
using P = Configs::PROGRESS_TYPE;
using Phase = Application::PointerPhase;

namespace pomelle_app {
namespace {

// Where the player's buttons are.
const std::string kGamePlay = "GameManager/Canvas/GamePlay/GamePlay/";
const std::string kNextStep = kGamePlay + "StepButtons/NextBtn";
const std::string kContinue = kGamePlay + "StepCompleted/Continue";
const std::string kSecondPose = kGamePlay + "Capture/Frame/Pose1";
const std::string kShutter = "Selected/Shutter";  // in the selected pose
const std::string kBattleNext = kGamePlay + "Battle/NextBtn";
const std::string kPlay = "GameManager/Canvas/SceneParent/Home/Content/PlayButton";
const std::string kRatingStars = "GameManager/Canvas/PopupParent/Rate/Panel/Stars";
const std::string kWarningConfirm = "GameManager/Canvas/PopupParent/Warning/Panel/ConfirmButton";

constexpr double kAfterTap = 0.6;  // lets a screen answer before the next look
constexpr int kDragSteps = 12;
constexpr int kRatingChoice = 4;  // five would open the store page
constexpr int kPoseTries = 5;     // then the photo is taken in the pose that is selected

// Indexed by the value of the progress enum, so the names must keep its order; a value outside the
// table gives "a step" instead of reading past the end.
const char* StepName(P step) {
  static const char* const names[] = {"eyes",      "mouth",    "hair",       "dress or top", "bottom",
                                      "coat",      "socks",    "shoes",      "hand item",    "head accessory",
                                      "accessory", "earrings", "background", "camera",       "battle"};
  const int i = static_cast<int>(step);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "a step";
}

Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }

// Returns the centre of a box measured from the top of the screen as a pointer position measured
// from the bottom. On a screen 1000 high, a box with y 20 and height 40 gives 1000 - 40 = 960.
Vec2 FromYDown(Rect box) {
  return {box.x + box.width / 2, static_cast<float>(engine::Screen::height()) - (box.y + box.height / 2)};
}

// The newest photo file: the highest running number in the photo folder.
std::string NewestPhoto() {
  namespace fs = std::filesystem;
  Application* app = Application::Current();
  if (!app) return "-";
  std::error_code ec;
  fs::path best;
  long bestNumber = -1;
  // With the error code, a missing folder gives an empty loop rather than an exception, and the
  // result is "-".
  for (const auto& entry : fs::directory_iterator(app->DataFolder() / "CaptureImage", ec)) {
    const std::string name = entry.path().stem().string();
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos) continue;
    try {
      // Takes the number after the last underscore, so a stem "a_b_12" gives 12. Text that is no
      // number, or one too large for long, throws and the file is passed over. Comparing numbers
      // rather than names puts 10 after 9.
      const long n = std::stol(name.substr(underscore + 1));
      if (n > bestNumber) {
        bestNumber = n;
        best = entry.path();
      }
    } catch (...) {
    }
  }
  return best.empty() ? "-" : best.string();
}

}  // namespace

Autoplay::Autoplay(int dolls, std::ostream& out, std::ostream& err) : dolls_(dolls), out_(out), err_(err) {}

// Takes the centre of the node's rectangle through the canvas to the screen, then flips y, because
// the canvas counts down from the top and the pointer up from the bottom.
Vec2 Autoplay::ScreenPointOf(const Node& node) {
  auto* canvas = node.GetComponentInParent<Canvas>();
  Vec2 world = node.TransformPoint(node.LocalRect().Center());
  Vec2 yDown = canvas ? canvas->WorldToScreen().Apply(world) : world;
  return {yDown.x, static_cast<float>(engine::Screen::height()) - yDown.y};
}

void Autoplay::TapPoint(Vec2 screen) {
  pointer_.push_back({Phase::Down, screen});
  pointer_.push_back({Phase::Up, screen});
  Wait(kAfterTap);
}

// Queues the tap only if it would land. False means the node is hidden, covered or out of reach
// and nothing was queued, so callers can wait and try again.
bool Autoplay::Tap(Node* node) {
  if (!Shown(node)) return false;
  const Vec2 at = ScreenPointOf(*node);
  // Only what a finger would reach there: the node itself or something inside it on top.
  auto hits = EventSystem::RaycastAll(at);
  if (hits.empty() || !hits[0].node) return false;
  // The topmost hit is often a child, such as the label on a button, so its ancestors are searched
  // for the wanted node.
  for (Node* n = hits[0].node.Get(); n; n = n->Parent()) {
    if (n == node) {
      TapPoint(at);
      return true;
    }
  }
  return false;
}

bool Autoplay::TapPath(const std::string& path) {
  World* world = World::Current();
  return world && Tap(world->FindNode(path));
}

// Queues a press, 12 evenly spaced moves and a release, 14 events in all. Step sends one per call,
// so the game sees the pointer travel over several frames.
void Autoplay::Drag(Vec2 from, Vec2 to) {
  pointer_.push_back({Phase::Down, from});
  for (int i = 1; i <= kDragSteps; ++i) pointer_.push_back({Phase::Move, Vec2::Lerp(from, to, float(i) / kDragSteps)});
  pointer_.push_back({Phase::Up, to});
  Wait(kAfterTap);
}

void Autoplay::Step(Application& app, double seconds) {
  if (done_) return;
  dollTime_ += seconds;
  // Comes before the time limit, so a doll that finishes on this very step resets the clock
  // instead of being reported as stuck.
  CheckFinishedDoll();
  if (done_) return;
  if (dollTime_ > kDollTimeLimit) {
    err_ << "autoplay: doll " << UserData::CurrentDollIndex() << " not finished within " << kDollTimeLimit
         << " s of game time; stuck on: " << screen_ << std::endl;
    done_ = true;
    app.Quit(kStuckExit);
    return;
  }
  // The queue goes before the wait, so the pause set along with a tap starts to run down only
  // after its release has been sent.
  if (!pointer_.empty()) {
    const PointerStep step = pointer_.front();
    pointer_.pop_front();
    app.Pointer(step.phase, step.at);
    return;
  }
  if (wait_ > 0) {
    wait_ -= seconds;
    return;
  }
  Act(app);
}

void Autoplay::CheckFinishedDoll() {
  const int index = UserData::CurrentDollIndex();
  // The first look only records where the save stands; a game that starts at doll 5 has not
  // finished five dolls.
  if (lastIndex_ < 0) lastIndex_ = index;
  if (index == lastIndex_) return;
  // Only a step of exactly one counts as a finished doll. Any other change of index, say 5 to 0,
  // just moves lastIndex_ and leaves the clock running.
  if (index == lastIndex_ + 1) {
    const DataController* data = DataController::Instance();
    // Reads the doll just left, by the old index, which is why lastIndex_ is updated last.
    const std::string code = data ? data->FakeData(lastIndex_).CurrentItemOnBody : "-";
    out_ << "doll " << lastIndex_ << " " << code << " " << NewestPhoto() << std::endl;
    ++finished_;
    dollTime_ = 0;
    poseTries_ = 0;
  }
  lastIndex_ = index;
}

void Autoplay::Act(Application& app) {
  if (ActOnOverlay() || ActOnPopup()) return;
  UIManager* ui = UIManager::Instance();
  if (ui && ui->_loading) {
    screen_ = "loading";
    return;
  }
  if (ActOnHome()) return;
  ActOnGameplay(app);
}

bool Autoplay::ActOnOverlay() {
  const auto& overlays = OverlayStack::All();
  // Runs from the end of the stack, so that of several visible overlays the last one added is
  // answered first. Overlays of other types are passed over.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if (!(*it)->Visible()) continue;
    if (auto* ad = dynamic_cast<services::FullScreenAdOverlay*>(*it)) {
      screen_ = "full-screen ad";
      // Watched to the end: a rewarded one offers its close early but pays only then.
      if (ad->CloseAvailable() && ad->Remaining() <= 0)
        TapPoint(FromYDown(services::FullScreenAdOverlay::CloseBox(ScreenSize())));
      else
        Wait(0.5);
      return true;
    }
    if (dynamic_cast<services::ConsentFormOverlay*>(*it)) {
      screen_ = "consent form";
      TapPoint(FromYDown(services::ConsentFormOverlay::ConsentButton(ScreenSize())));
      return true;
    }
  }
  return false;
}

bool Autoplay::ActOnPopup() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  if (Rate* rate = ui->CurrentRate(); rate && Shown(rate->GetNode())) {
    screen_ = "rating popup";
    Node* stars = World::Current() ? World::Current()->FindNode(kRatingStars) : nullptr;
    // Children count from zero, so the fourth star is index 3, and at least four must exist before
    // it is taken.
    if (!stars || stars->ChildCount() < kRatingChoice || !Tap(stars->Children()[kRatingChoice - 1].get())) Wait(0.5);
    return true;
  }
  if (Warning* warning = ui->CurrentWarning(); warning && Shown(warning->GetNode())) {
    screen_ = "warning popup";
    if (!TapPath(kWarningConfirm)) Wait(0.5);
    return true;
  }
  return false;
}

bool Autoplay::ActOnHome() {
  UIManager* ui = UIManager::Instance();
  Home* home = ui ? ui->Home() : nullptr;
  if (!home || !Shown(home->GetNode())) return false;
  GameController* game = GameController::Instance();
  // Home may still be shown once a game is under way; the gameplay code then has to act.
  if (game && game->IsIngame) return false;
  screen_ = "home";
  if (!TapPath(kPlay)) Wait(0.5);
  return true;
}

bool Autoplay::ActOnGameplay(Application& app) {
  GameController* game = GameController::Instance();
  if (!game) return false;
  if (PrinceDrama* drama = game->_princeDrama.Get(); drama && Shown(drama->GetNode())) {
    screen_ = "face wash";
    // Nothing is dragged until the tutorial is up, nor after the wash is done; returning true
    // simply means looking again on the next step.
    if (!drama->IsTutShown() || drama->IsWashDone || !drama->_cottonPad || !drama->_washPoint) return true;
    // The pad is a canvas node but the wash point lies in the world, so one end of the drag comes
    // from ScreenPointOf and the other from the main camera.
    const Vec3 face = Camera::Main() ? Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position()) : Vec3{};
    Drag(ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
    Wait(2);
    return true;
  }
  if (game->IsBeforeAfterRunning()) {
    screen_ = "before and after";
    return true;
  }
  if (game->_battle && game->_battle->IsShown()) return ActOnBattle();
  if (game->_capture && game->_capture->IsShown()) return ActOnCapture();
  if (!game->IsIngame) {
    screen_ = "gameplay starting";
    return false;
  }
  if (game->_stepCompleted && game->_stepCompleted->IsUp()) {
    screen_ = "stage banner";
    if (!TapPath(kContinue)) Wait(0.3);
    return true;
  }
  const P step = UserData::CurrentProgress();
  screen_ = std::string("dressing: ") + StepName(step);
  // Tested only here, past the battle and photo branches and with a game running, so the run ends
  // on the next doll's dressing screen and not in the middle of the last battle.
  if (finished_ >= dolls_) {
    // The last doll's battle is over and the next doll is up: done.
    done_ = true;
    app.Quit(0);
    return true;
  }
  if (step > P::BACK_GROUND) return true;  // on the way to the photo
  // While the items are hidden or a next/previous click is still being handled, a tap could hit
  // the wrong step.
  if (!game->IsItemsFrameShown() || game->IsClickedNextPrev()) return true;
  // Each step takes two looks. The first chooses an item and stores the step in chosenStep_; a
  // later one finds the step matching and presses Next. If Next is hidden or out of reach,
  // chosenStep_ goes back to -1 and the choice is made again.
  if (chosenStep_ != static_cast<int>(step)) return step == P::BACK_GROUND ? ChooseBackground() : ChooseItem();
  if (game->_nextBtn && game->_nextBtn->IsShow() && TapPath(kNextStep)) {
    chosenStep_ = -1;
    return true;
  }
  chosenStep_ = -1;  // the choice did not take: choose again
  return true;
}

bool Autoplay::ChooseItem() {
  GameController* game = GameController::Instance();
  const P step = UserData::CurrentProgress();
  const std::string worn = DataController::GetCurrentSkinName(step);
  // A free item first; a locked one (a rewarded ad) when nothing free is in reach.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& tile : game->CurrentItems()) {
      // The worn item is skipped so that the tap makes a change, and daily rewards are left out of
      // both passes.
      if (!tile || tile->GetItemName() == worn || tile->IsDailyReward()) continue;
      if (pass == 0 && tile->IsReward()) continue;
      if (Tap(tile->GetNode())) {
        chosenStep_ = static_cast<int>(step);
        return true;
      }
    }
  }
  // Nothing else to wear here (a single item): keep what is worn.
  if (game->_nextBtn && game->_nextBtn->IsShow()) chosenStep_ = static_cast<int>(step);
  return true;
}

bool Autoplay::ChooseBackground() {
  GameController* game = GameController::Instance();
  if (!game->_bgContent) return true;
  for (BGItem* tile : game->_bgContent->GetComponentsInChildren<BGItem>()) {
    if (tile->BgIndex() == game->CurrentBGIndex()) continue;
    if (Tap(tile->GetNode())) {
      chosenStep_ = static_cast<int>(P::BACK_GROUND);
      return true;
    }
  }
  return true;
}

bool Autoplay::ActOnCapture() {
  screen_ = "photo";
  // Used without null tests because ActOnGameplay has already checked the controller and the
  // capture screen; ActOnBattle relies on the same order.
  Capture* capture = GameController::Instance()->_capture.Get();
  if (!capture->IsCanScreenShoot()) return true;  // the flash and the save
  const auto& poses = capture->_listButtonCapture;
  ButtonCapture* second = poses.size() > 1 ? poses[1].Get() : nullptr;
  // Tries for the second pose up to five times per doll; CheckFinishedDoll sets the count back to
  // zero. After that, or with fewer than two poses, the shutter of the selected pose is pressed.
  if (second && capture->_buttonCaptureSelected.Get() != second && poseTries_ < kPoseTries) {
    // Locked until a rewarded ad; the ad, or its failure toast, comes before the next look.
    ++poseTries_;
    if (!TapPath(kSecondPose)) Wait(0.5);
    return true;
  }
  ButtonCapture* selected = capture->_buttonCaptureSelected.Get();
  if (!selected || !Tap(selected->GetNode()->Find(kShutter))) Wait(0.5);
  return true;
}

bool Autoplay::ActOnBattle() {
  screen_ = "battle";
  Battle* battle = GameController::Instance()->_battle.Get();
  // While the button is hidden the battle is still playing, and the next step simply looks again.
  if (Shown(battle->_nextBtn.Get()) && !TapPath(kBattleNext)) Wait(0.3);
  return true;
}

}  // namespace pomelle_app
