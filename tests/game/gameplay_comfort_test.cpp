// The comfort settings on the dress-up screen: a dressing step and its stage banner with and
// without reduced motion, the sound captions, larger text and the outlines of tiles and buttons.
#include <map>

#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/tween/Motion.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/ComfortSettings.h"
#include "game/ui/Caption.h"
#include "support/game/GameplaySupport.h"

using namespace gameplay_test;
using namespace engine;

namespace {

class ComfortPlay : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Build();
    Node::Create("AudioManager")->AddComponent<AudioManager>();
    Step(1);
  }
  void TearDown() override {
    Motion::SetReduced(false);
    Text::SetSizeScale(1);
    Graphic::SetHighContrast(false);
    GameplayTest::TearDown();
  }
  void Set(bool reduce, bool larger, bool contrast, bool captions) {
    UserData::SetIsReduceMotion(reduce);
    UserData::SetIsLargerText(larger);
    UserData::SetIsHighContrast(contrast);
    UserData::SetIsCaptions(captions);
    ComfortSettings::Apply();
  }
  // The first free tile the doll does not wear, the same one for the same outfit.
  void ChooseSomething() {
    const std::string worn = DataController::GetCurrentSkinName(UserData::CurrentProgress());
    for (auto& t : game->CurrentItems()) {
      if (t->GetItemName() != worn && !t->IsReward() && !t->IsDailyReward()) return t->OnClickItem();
    }
  }
  template <typename Done>
  int FramesUntil(Done done) {
    int frames = 0;
    while (!done() && frames < 300) {
      Step(1);
      ++frames;
    }
    return frames;
  }
  std::string CaptionShown() const {
    Caption* c = uiManager->CurrentCaption();
    return c ? c->Shown() : "";
  }
  // Untextured quads of one frame: the outlines (the screen's own art is all pictures and text).
  int SolidQuads() {
    RecordingRenderer renderer;
    DrawList list;
    CanvasRenderer::Build(*world, renderer, list);
    int n = 0;
    for (const auto& batch : list.Batches())
      n += batch.texture == nullptr ? static_cast<int>(batch.indices.size() / 6) : 0;
    return n;
  }
};

// The last step of the first stage, a choice, next; the stage banner rises, continue, the next
// step's panel. Reduced motion reaches the same step with the same outfit and counters, sooner.
TEST_F(ComfortPlay, ADressingStepAndItsBannerReachTheSameStatesSoonerWithReducedMotion) {
  StartAt(P::HAIR);
  const std::string outfit = UserData::CurrentDollSkinData();
  struct Run {
    int toBanner = 0, toNextStep = 0;
    float bannerY = 0;
    P progress = P::EYES;
    std::string skin;
    int finished = 0;
  };
  auto play = [&](bool reduced) {
    Set(reduced, false, false, false);
    UserData::SetCurrentDollSkinData(outfit);
    UserData::SetFinishStepDoll00(0);
    StartAt(P::HAIR, 0, true);
    Run r;
    ChooseSomething();
    Step(1);
    game->OnClickNextStep();
    StepCompleted* banner = game->_stepCompleted.Get();
    r.toBanner = FramesUntil([&] { return banner->IsUp(); });
    r.bannerY = banner->node().AnchoredPosition().y;
    banner->OnClickContinue();
    r.toNextStep = FramesUntil([&] { return !banner->IsRaised() && !game->IsClickedNextPrev(); });
    StepSeconds(1);
    r.progress = UserData::CurrentProgress();
    r.skin = UserData::CurrentDollSkinData();
    r.finished = UserData::FinishStepDoll00();
    return r;
  };
  Run full = play(false);
  Run reduced = play(true);
  EXPECT_EQ(full.progress, P::DRESS_TOP);
  EXPECT_EQ(reduced.progress, full.progress);
  EXPECT_EQ(reduced.skin, full.skin);
  EXPECT_NE(full.skin, outfit) << "the choice was stored";
  EXPECT_EQ(reduced.finished, full.finished);
  EXPECT_NEAR(reduced.bannerY, full.bannerY, 0.5f) << "the banner stops in the same place";
  EXPECT_LT(reduced.toBanner, full.toBanner);
  EXPECT_LT(reduced.toNextStep, full.toNextStep);
  EXPECT_GE(full.toBanner - reduced.toBanner, 15) << "the 0.4 s rise takes a tenth";
}

// Captions name the stage's end and the camera, only while they are on, with the sound off too.
TEST_F(ComfortPlay, CaptionsNameMeaningfulSoundsOnlyWhileOn) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio);
  UserData::SetIsSound(false);
  struct Case {
    bool captions;
    Configs::SOUND_INDEX sound;
    const char* shown;
  } cases[] = {
      {false, Configs::SOUND_INDEX::END_STEP, ""},
      {true, Configs::SOUND_INDEX::BUTTON, ""},
      {true, Configs::SOUND_INDEX::END_STEP, "stage complete"},
      {true, Configs::SOUND_INDEX::SCREEN_SHOOT, "camera shutter"},
  };
  for (const Case& c : cases) {
    Set(false, false, false, c.captions);
    audio->PlaySound(c.sound, 1);
    Step(1);
    EXPECT_EQ(CaptionShown(), c.shown) << static_cast<int>(c.sound);
  }
  // At the screen's bottom edge, then gone after its time.
  Caption* caption = uiManager->CurrentCaption();
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->node().AnchorMin().y, 0);
  EXPECT_LT(caption->node().AnchoredPosition().y, 200);
  StepSeconds(caption->_showTime + Caption::kFadeTime + 0.1);
  EXPECT_EQ(CaptionShown(), "");
}

// The banner's stage-complete caption comes with the banner itself.
TEST_F(ComfortPlay, TheStageBannerIsCaptioned) {
  StartAt(P::HAIR);
  Set(false, false, false, true);
  ChooseSomething();
  Step(1);
  game->OnClickNextStep();
  EXPECT_LT(FramesUntil([&] { return game->_stepCompleted->IsRaised(); }), 300);
  Step(1);
  EXPECT_EQ(CaptionShown(), "stage complete");
}

// Larger text draws every label 1.25 x and wraps it; high contrast outlines the controls, tiles
// included, and nothing else; both off leave the screen as it was.
TEST_F(ComfortPlay, LargerTextAndHighContrastOnADressingStep) {
  StartAt(P::EYES);
  Item* tile = nullptr;
  for (auto& t : game->CurrentItems()) tile = tile ? tile : t.Get();
  ASSERT_TRUE(tile);
  Graphic* face = tile->GetNode()->GetComponent<Graphic>();
  ASSERT_TRUE(face && face->outlined) << "a tile is a control";
  const int plain = SolidQuads();

  Set(false, true, true, false);
  StepSeconds(0.5);
  EXPECT_GT(SolidQuads(), plain + 8 * 10) << "every tile and button on show is outlined";
  Text* title = game->_stepCompleted->GetNode()->GetComponentsInChildren<Text>(true).front();
  EXPECT_FLOAT_EQ(title->ShownSize(), title->fontSize * 1.25f);
  EXPECT_TRUE(title->Wraps());

  Set(false, false, false, false);
  EXPECT_EQ(SolidQuads(), plain);
  EXPECT_FLOAT_EQ(title->ShownSize(), title->fontSize);
}

}  // namespace
