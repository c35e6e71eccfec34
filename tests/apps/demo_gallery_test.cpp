#include <gtest/gtest.h>

#include "apps/pomelle/Demo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class UiGallery : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    DestroyImmediate(canvas);
    pomelle_app::Demo::BuildGallery();
    world->AddSystem(FramePhase::Input, [] { EventSystem::Process(); });
    Frames(1);
  }
  // Frames as the loop runs them: a press or release holds for one frame only.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->Step(1.0 / 60);
      Input::EndFrame();
    }
  }
  // The canvas point of a node's centre (the gallery's canvas is 720 x 1280 at scale 1 here).
  static Vec2 CentreOf(const Node* n) { return n->TransformPoint({0, 0}) * Canvas::kUnitsPerWorldUnit; }
  void Tap(const Node* n) {
    Input::Press(ScreenAt(CentreOf(n)));
    Frames(1);
    Input::Release(ScreenAt(CentreOf(n)));
    Frames(1);
  }
  Node* Find(const char* path) { return world->FindNode(path); }
};

}  // namespace

TEST_F(UiGallery, APlayerCanTapToggleScrollAndSeeTheToast) {
  Node* play = Find("Canvas/Play");
  ASSERT_TRUE(play);
  Tap(play);
  Tap(play);
  bool counted = false;
  for (auto& child : Find("Canvas")->Children()) {
    if (auto* t = child->GetComponent<Text>(); t && t->text == "Taps: 2") counted = true;
  }
  EXPECT_TRUE(counted);

  auto* toggle = Find("Canvas/SoundToggle")->GetComponent<Toggle>();
  Tap(toggle->GetNode());
  EXPECT_FALSE(toggle->IsOn());

  auto* scroll = Find("Canvas/ScrollView")->GetComponent<ScrollRect>();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Vec2 at = CentreOf(scroll->GetNode());
  Input::Press(ScreenAt(at));
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Input::Move(ScreenAt({at.x, at.y + i * 30}));
    Frames(1);
  }
  Input::Release(ScreenAt({at.x, at.y + 300}));
  Frames(60);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.5f);  // dragged up towards the bottom row

  auto toasts = [&] {
    int n = 0;
    for (auto& child : Find("Canvas")->Children()) n += child->Name() == "ToastMessage" && !child->DestroyPending();
    return n;
  };
  Frames(150);  // the gallery's own toast has come and gone
  EXPECT_EQ(toasts(), 0);
  Tap(Find("Canvas/Toast"));
  EXPECT_EQ(toasts(), 1);
  Time::setTimeScale(0);  // toasts run on real time
  Frames(130);
  Time::setTimeScale(1);
  EXPECT_EQ(toasts(), 0);

  auto* hearts = Find("Canvas/Hearts")->GetComponent<ParticleSystem>();
  Tap(Find("Canvas/Hearts!"));
  Frames(2);
  EXPECT_GT(hearts->ParticleCount(), 0);
}
