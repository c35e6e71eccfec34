/*
 * Lays out a page of doll and prince figures and leads it through numbered phases on a timer.
 * Build makes sure a data store exists, places the figures and ends by showing phase 0; from then
 * on Update counts frame time and asks ShowPhase for the next number. ShowPhase picks poses, dirt
 * and prince animations by remainders of that number, so lists of different lengths cycle
 * independently. Figures and labels are kept as Refs and tested before use, so a phase passes over
 * one that has been destroyed.
 */
#include "apps/pomelle/DollsDemo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"

namespace pomelle_app {
namespace {

using namespace engine;
using A = Configs::DOLL_ANIM_STATE;
using D = Configs::DIRTY_SKIN_STATE;

const Color kCream{1, 0.973f, 0.941f, 1}, kPlum{0.29f, 0.231f, 0.322f, 1};

constexpr A kPoses[] = {A::IDLE, A::ANIM_1, A::ANIM_2, A::HOLD_HAND, A::SAD, A::POSE_1, A::POSE_2, A::POSE_3};
// Must match kPoses in order and length, because ShowPhase uses one index for both; the same holds
// for the dirt and prince pairs below.
constexpr const char* kPoseNames[] = {"Idle", "Anim1", "Anim2", "Anim3 (hand)", "sad", "Pose1", "Pose2", "Pose3"};
constexpr D kDirt[] = {D::NONE, D::WHITE, D::BLACK, D::UGLY_FACE};
constexpr const char* kDirtNames[] = {"dirty dress", "white dirt", "black dirt", "ugly face"};
constexpr Configs::PRINCE_ANIM kPrinceAnims[] = {Configs::PRINCE_ANIM::IDLE, Configs::PRINCE_ANIM::THINKING,
                                                 Configs::PRINCE_ANIM::CHOOSE, Configs::PRINCE_ANIM::REJECT};
constexpr const char* kPrinceNames[] = {"idle", "thinking", "choose", "reject"};

Text* Label(Node* parent, const std::string& s, float size, Vec2 pos, Vec2 box) {
  Node* n = Node::Create("Label", parent);
  n->SetAnchoredPosition(pos);
  n->SetSizeDelta(box);
  auto* t = n->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = kPlum;
  return t;
}

// The figure's data goes on before its controller wakes, as a template would do it.
template <typename Controller>
Controller* Figure(Node* parent, const char* name, const char* skeleton, Vec2 feet, float scale) {
  Node* n = Node::Create(name, parent);
  n->SetAnchoredPosition(feet);
  n->SetSizeDelta({0, 0});
  n->SetLocalScale({scale, scale, 1});
  auto* g = n->AddComponent<SkeletonGraphic>();
  // A missing skeleton is only logged; the controller is still added, so callers get a figure to
  // work with either way.
  if (!g->Load(skeleton)) Log::Warning("dolls demo: no figure ", skeleton);
  return n->AddComponent<Controller>();
}

// The data store as the start-up scene configures it: designer data and the effect templates.
void EnsureDataStore() {
  // A store that is already in the world is kept, so building the page again does not add a second
  // one.
  if (World::Current()->FindObjectOfType<DataController>()) return;
  nlohmann::json store = {{"name", "DataController"},
                          {"components",
                           {{{"type", "DataController"},
                             {"_defaultDollDataFile", "DefaultData/DefaultDollData"},
                             {"_sceneDataFile", "DefaultData/DataControllerScene"},
                             {"_smallBlinkEffect", "Effects/BlinkSmall"},
                             {"_largeBlinkEffect", "Effects/BlinkLarge"},
                             {"_shuffleEffect", "Effects/ShuffleEffect"}}}}};
  if (auto t = Template::FromJson(store, "dolls-demo/DataController")) Instantiate(*t);
}

}  // namespace

DollsDemo* DollsDemo::Build(Node* canvas) {
  EnsureDataStore();
  // Can be null when no store could be made; the page is then built without designer dolls and the
  // others wear the fallback skin.
  DataController* dc = DataController::Instance();

  Node* page = Node::Create("DollsDemo", canvas);
  page->SetAnchors({0, 0}, {1, 1});
  page->SetSizeDelta({0, 0});
  auto* bg = page->AddComponent<Image>();
  bg->color = kCream;
  bg->raycastTarget = false;
  auto* demo = page->AddComponent<DollsDemo>();

  Label(page, "Pomelle dolls", 44, {0, 600}, {600, 60});

  // Designer dolls in their default outfits.
  const auto& designers = dc ? dc->GetDefaultData().ListDefaultDollData : std::vector<DefaultDollData>{};
  // The conditional above yields a temporary copy whose life the reference extends, so the list
  // stays valid throughout this function.
  const int count = static_cast<int>(designers.size());
  for (int i = 0; i < count; ++i) {
    // Spreads the dolls evenly from -270 to 270: four stand at -270, -90, 90 and 270. A single
    // doll goes to the middle, which also avoids dividing by zero.
    const float x = count > 1 ? -270.0f + 540.0f * i / (count - 1) : 0.0f;
    auto* doll = Figure<DollController>(page, "DesignerDoll", "Figures/Doll/Doll", {x, 265}, 0.27f);
    doll->SetDollData(DataController::ConvertStringToListSkinData(designers[static_cast<size_t>(i)].DefaultSkin));
    doll->ChangeAnimPose(A::IDLE);
    // The handler holds a Ref, so a tap does nothing once the controller is gone.
    doll->node().AddComponent<Button>()->onClick.Add([d = Ref<DollController>(doll)] {
      if (d) d->ShowShuffleEffect();
    });
    demo->designerDolls.emplace_back(doll);
    Label(page, "Doll " + std::to_string(i + 1), 24, {x, 240}, {170, 30});
  }

  // One doll through every animation, one through the dirty states, the prince's animations; the
  // prince stands left of the third column so that his pointing arm stays on the page.
  const std::string firstLook = count > 0 ? designers[0].DefaultSkin : DataController::kFallbackSkin;
  // Gets its outfit here but no pose; the ShowPhase call at the end of this function sets that
  // together with the label.
  auto* pose = Figure<DollController>(page, "PoseDoll", "Figures/Doll/Doll", {-235, -215}, 0.36f);
  pose->SetDollData(DataController::ConvertStringToListSkinData(firstLook));
  demo->poseDoll = Ref<DollController>(pose);
  demo->poseLabel_ = Ref<Text>(Label(page, "", 26, {-235, -245}, {230, 34}));

  auto* dirty = Figure<DollController>(page, "DirtyDoll", "Figures/Doll/Doll", {-20, -215}, 0.36f);
  // Wears the second designer outfit where there is one, to differ from the pose doll. The dirty
  // dress goes on afterwards, over the outfit just set.
  dirty->SetDollData(DataController::ConvertStringToListSkinData(count > 1 ? designers[1].DefaultSkin : firstLook));
  dirty->WearDirtyDress();
  dirty->ChangeAnimPose(A::IDLE);
  demo->dirtyDoll = Ref<DollController>(dirty);
  demo->dirtyLabel_ = Ref<Text>(Label(page, "", 26, {-20, -245}, {230, 34}));

  auto* prince = Figure<PrinceController>(page, "Prince", "Figures/Prince/Prince", {180, -215}, 0.36f);
  demo->prince = Ref<PrinceController>(prince);
  demo->princeLabel_ = Ref<Text>(Label(page, "", 26, {190, -245}, {230, 34}));

  // The prince's four looks.
  for (int i = 0; i < PrinceController::kSkinCount; ++i) {
    const float x = -270.0f + 180.0f * i;
    auto* look = Figure<PrinceController>(page, "PrinceLook", "Figures/Prince/Prince", {x, -540}, 0.25f);
    look->SetSkin(i);
    look->ChangeAnim(Configs::PRINCE_ANIM::IDLE);
    demo->princeLooks.emplace_back(look);
    Label(page, "Prince look " + std::to_string(i + 1), 22, {x, -565}, {180, 28});
  }

  // Comes last because ShowPhase reaches the figures and labels through the members filled in
  // above, and would skip those not yet set.
  demo->ShowPhase(0);
  return demo;
}

// The phase must not be negative, since its remainders index the tables. Phase 13, for example,
// shows pose 13 % 8 = 5 (Pose1), dirt 13 % 4 = 1 (white dirt) and the prince thinking.
void DollsDemo::ShowPhase(int phase) {
  phase_ = phase;
  elapsed_ = 0;
  const int pose = phase % static_cast<int>(std::size(kPoses));
  const int dirt = phase % static_cast<int>(std::size(kDirt));
  if (poseDoll) poseDoll->ChangeAnimPose(kPoses[pose]);
  if (poseLabel_) poseLabel_->text = kPoseNames[pose];
  if (dirtyDoll) dirtyDoll->ShowDirtySkin(kDirt[dirt]);
  if (dirtyLabel_) dirtyLabel_->text = kDirtNames[dirt];
  if (prince) {
    prince->SetSkin(phase % PrinceController::kSkinCount);
    prince->ChangeAnim(kPrinceAnims[phase % 4]);
  }
  if (princeLabel_) princeLabel_->text = std::string("prince: ") + kPrinceNames[phase % 4];
  for (auto& look : princeLooks) {
    if (look) look->ChangeAnim(Configs::PRINCE_ANIM::IDLE);
  }
  // The opening phase stays free of effects, and the test for an empty list keeps the remainder
  // below from dividing by zero.
  if (phase == 0 || designerDolls.empty()) return;
  // A blink on one designer doll per phase, a shuffle every fourth.
  auto& doll = designerDolls[static_cast<size_t>(phase) % designerDolls.size()];
  if (!doll) return;
  // Doll and effect both follow from the phase, so with four designer dolls the shuffle falls on
  // the first one each time, while phases 1, 2 and 3 blink the other three.
  if (phase % 4 == 0) {
    doll->ShowShuffleEffect();
  } else {
    const auto step = static_cast<Configs::PROGRESS_TYPE>(Random::Range(0, 12));
    doll->ShowBlinkEffect(step, phase % 4 == 2);
  }
}

void DollsDemo::Update() {
  // ShowPhase sets the timer back to zero and drops any surplus, so one very long frame moves on
  // by a single phase and does not skip several.
  elapsed_ += Time::deltaTime();
  if (elapsed_ >= kPhaseSeconds) ShowPhase(phase_ + 1);
}

void DollsDemo::StartDolls(Application& app) {
  // The builder supplies the canvas that Build expects to be given; the scene has to be registered
  // before LoadScene can open it by its index.
  app.world().RegisterScene(0, "DollsDemo", [] {
    Node* canvas = Node::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight =
        CanvasScaler::MatchForScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    canvas->AddComponent<Canvas>();
    Build(canvas);
  });
  app.world().LoadScene(0);
}

}  // namespace pomelle_app
