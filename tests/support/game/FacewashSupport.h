#pragma once
// The face-wash scene on a stand-in gameplay stage inside the running game: a doll holder as the
// gameplay frames it, the player's doll in it, the scene made from its template over the top.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/battle/BoxChat.h"
#include "game/core/Configs.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"
#include "support/game/GameHarness.h"

namespace facewash_test {

class Stage {
 public:
  // As the gameplay screen frames its doll.
  static constexpr float kDollY = -516, kDollScale = 0.95f;

  explicit Stage(GameHarness& game) : game_(game) {
    engine::Node* canvas = game.Find("GameManager/Canvas");
    EXPECT_NE(canvas, nullptr);
    root = engine::Node::Create("FaceWashStage", canvas);
    root->SetAsLastSibling();
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* bg = root->AddComponent<engine::Image>();
    bg->sprite = engine::Resources::LoadSprite("Backgrounds/bg01");
    bg->raycastTarget = false;

    holderRoot = engine::Node::Create("DollHolder", root);
    holderRoot->SetSizeDelta({0, 0});
    holderRoot->SetLocalPosition({0, Configs::DEFAULT_POS_Y_DOLL, 0});
    engine::Node::Create("Shadow", holderRoot)->SetSizeDelta({0, 0});
    auto dollTemplate = engine::Resources::LoadTemplate("UI/Home/DollFigure");
    EXPECT_TRUE(dollTemplate);
    doll = dollTemplate ? engine::InstantiateAs<DollController>(*dollTemplate, holderRoot) : nullptr;
    EXPECT_NE(doll, nullptr);
    engine::Node* figure = doll->GetNode();
    figure->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    figure->SetLocalPosition({0, kDollY, 0});
    figure->SetLocalScale({kDollScale, kDollScale, 1});

    auto scene = engine::Resources::LoadTemplate("UI/FaceWash/FaceWash");
    EXPECT_TRUE(scene);
    drama = scene ? engine::InstantiateAs<PrinceDrama>(*scene, root) : nullptr;
    EXPECT_NE(drama, nullptr);
    if (drama) drama->_dollHolderRoot = engine::Ref<engine::Node>(holderRoot);
  }
  ~Stage() { engine::DestroyImmediate(root); }

  void Begin() {
    drama->SetUpDrama(doll);
    game_.AdvanceFrames(1);
  }
  // Until the table has arrived and the hand shows.
  void RunToTutorial() { game_.AdvanceSeconds(7.5); }

  engine::Node* Find(const char* path) const { return drama->node().Find(path); }
  CottonPad* Pad() const { return drama->_cottonPad.Get(); }
  BoxChat* Bubble() const { return drama->_boxChat.Get(); }

  engine::Vec2 ScreenOfWorld(engine::Vec3 world) const {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vec2 PadScreen() const { return game_.ScreenPointOf(Pad()->node()); }
  // A screen point `canvasUnits` to the right of the wash point.
  engine::Vec2 NearFace(float canvasUnits) const {
    engine::Vec3 w = drama->_washPoint->Position();
    return ScreenOfWorld({w.x + canvasUnits / 100.0f, w.y, 0});
  }
  // Press on the pad and slide it to `to` over a few frames, keeping the finger down.
  void HoldPadAt(engine::Vec2 to) {
    engine::Vec2 from = PadScreen();
    game_.Press(from);
    game_.AdvanceFrames(1);
    for (int i = 1; i <= 6; ++i) {
      game_.MoveTo(engine::Vec2::Lerp(from, to, i / 6.0f));
      game_.AdvanceFrames(1);
    }
  }
  void Lift(engine::Vec2 at) {
    game_.Release(at);
    game_.AdvanceFrames(1);
  }

  static std::string Anim(engine::SkeletonGraphic* g) {
    const engine::TrackEntry* e = g && g->state() ? g->state()->GetCurrent(0) : nullptr;
    return e && e->animation ? e->animation->name : "";
  }
  std::string DollAnim() const { return Anim(doll->Figure()); }
  std::string PrinceAnim() const { return Anim(drama->_prince->Figure()); }

  engine::Node* root = nullptr;
  engine::Node* holderRoot = nullptr;
  DollController* doll = nullptr;
  PrinceDrama* drama = nullptr;

 private:
  GameHarness& game_;
};

}  // namespace facewash_test
