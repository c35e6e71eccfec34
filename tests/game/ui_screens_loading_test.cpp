#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/UserData.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIManager.h"
#include "support/EngineFixture.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

// The whole game with no launch ad flow, so only the loading screen's own clock ends loading
// unless a test decides.
class LoadingFlow : public ::testing::Test {
 protected:
  GameHarness game;
  std::vector<std::string> lines;
  int listener = 0;
  double t = 0;
  void SetUp() override {
    listener = Log::AddListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
    ASSERT_TRUE(game.Start());
    Node* ads = game.Find("GameManager/Managers/AppOpenAdManager");
    ASSERT_TRUE(ads);
    DestroyImmediate(ads->GetComponent<AppOpenAdManager>());
  }
  void TearDown() override { Log::RemoveListener(listener); }
  void Step() {
    game.AdvanceFrames(1);
    t += 1.0 / 60;
  }
  Loading* Screen() const { return UIManager::Instance() ? UIManager::Instance()->_loading.Get() : nullptr; }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  // The two ways out of loading, whether or not their screens exist yet: the home screen (or
  // the warning for its missing template), or the gameplay (in play, or its placeholder's line).
  int ToGameplay() const {
    GameController* play = GameController::Instance();
    // A first start goes through the face-wash scene before the dress-up screen is in use.
    bool washing = play && play->_princeDrama && play->_princeDrama->SetUpCount() > 0;
    return (play && play->IsIngame) || washing || Count("SetUpGamePlay") ? 1 : 0;
  }
  // How many pictures of the dress-up screen (built with the start-up scene) have been rasterised.
  static int DressUpPicturesDrawn() {
    GameController* play = GameController::Instance();
    int n = 0;
    if (play) {
      for (Image* image : play->node().GetComponentsInChildren<Image>())
        n += image->sprite && image->sprite->HasTexture();
    }
    return n;
  }
  int ToHome() const { return UIManager::Instance()->Home() || Count("no template at \"UI/Scenes/Home\"") ? 1 : 0; }
};

TEST_F(LoadingFlow, WithoutADecisionTheFallbackOpensTheNextScreen) {
  UserData::SetIsSkipHome(false);
  game.AdvanceFrames(1);
  Loading* loading = Screen();
  ASSERT_TRUE(loading);
  Image* bar = loading->_loadingProgress.Get();
  double at90 = -1;
  bool shot50 = false;
  while (Screen() && t < 20) {
    Step();
    if (!shot50 && bar->fillAmount >= 0.5f) {
      shot50 = true;
      EXPECT_TRUE(game.Screenshot(game.ArtifactPath("screens_loading_50.png")));
    }
    if (at90 < 0 && bar->fillAmount >= 0.9f - 1e-4f) at90 = t;
    if (t > 4 && t < 4 + 1.0 / 60) {
      EXPECT_NEAR(loading->_logo->color.a, 1, 1e-3);
      EXPECT_TRUE(game.Screenshot(game.ArtifactPath("screens_loading_90.png")));
    }
  }
  ASSERT_GT(at90, 0);
  EXPECT_GE(at90, 1.0 - 0.05);
  EXPECT_LE(at90, 2.5 + 0.05);
  EXPECT_NEAR(t - at90, 10 + 0.5 + 1, 0.06) << "countdown, last fill, cover in";
  EXPECT_EQ(ToHome(), 1);
  EXPECT_EQ(ToGameplay(), 0);
}

TEST_F(LoadingFlow, AnEarlyDecisionStopsTheFillAndRoutesOnce) {
  struct Case {
    bool skipHome;
    int gameplay, home;
  } cases[] = {{true, 1, 0}, {false, 0, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.skipHome ? "first run" : "home reached before");
    if (&c != &cases[0]) {
      ASSERT_TRUE(game.Restart());
      Node* ads = game.Find("GameManager/Managers/AppOpenAdManager");
      DestroyImmediate(ads->GetComponent<AppOpenAdManager>());
      lines.clear();
    }
    UserData::SetIsSkipHome(c.skipHome);
    game.AdvanceSeconds(0.5);
    Loading* loading = Screen();
    ASSERT_TRUE(loading);
    Image* bar = loading->_loadingProgress.Get();
    float stopped = bar->fillAmount;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 0.9f);
    loading->DoneLoading();
    EXPECT_FALSE(Tween::IsTweening(loading->_logo.Get())) << "the logo fade is called off";
    game.AdvanceSeconds(0.25);
    EXPECT_GT(bar->fillAmount, stopped);
    loading->DoneLoading();  // a late ad callback
    game.AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    game.AdvanceSeconds(0.9);  // cover in: 1 s after the fill ended
    EXPECT_TRUE(Screen()) << "still behind the cover";
    EXPECT_EQ(loading->_logo->color.a, 0) << "the logo never showed";
    game.AdvanceSeconds(0.15);
    EXPECT_FALSE(Screen()) << "destroyed once covered";
    EXPECT_EQ(ToGameplay(), c.gameplay);
    EXPECT_EQ(ToHome(), c.home);
    game.AdvanceSeconds(14);  // past any countdown
    EXPECT_EQ(ToGameplay(), c.gameplay);
    EXPECT_EQ(ToHome(), c.home);
  }
}

// The dress-up screen lies under the opaque loading screen from the start: the first frame draws
// the loading screen alone, and the dress-up screen is drawn again once loading hands over to it.
TEST_F(LoadingFlow, TheFirstFrameRasterisesOnlyTheLoadingScreen) {
  UserData::SetIsSkipHome(true);
  game.AdvanceFrames(1);
  Loading* loading = Screen();
  ASSERT_TRUE(loading);
  ASSERT_TRUE(game.Screenshot(game.ArtifactPath("screens_loading_first_frame.png")));
  auto background = Resources::LoadSprite("UI/Common/background");
  ASSERT_TRUE(background);
  EXPECT_TRUE(background->HasTexture()) << "the loading screen is drawn";
  EXPECT_FALSE(background->IsVector()) << "a full-screen picture is not rasterised at start";
  ASSERT_GT(GameController::Instance()->node().GetComponentsInChildren<Image>().size(), 0u);
  EXPECT_EQ(DressUpPicturesDrawn(), 0);
  auto stage = Resources::LoadSprite("Backgrounds/bg00");
  ASSERT_TRUE(stage);
  EXPECT_FALSE(stage->HasTexture()) << "the dress-up background under the loading screen";

  loading->DoneLoading();
  for (int i = 0; i < 180 && Screen(); ++i) game.AdvanceFrames(1);
  ASSERT_FALSE(Screen());
  EXPECT_EQ(ToGameplay(), 1);
  game.AdvanceSeconds(1);
  ASSERT_TRUE(game.Screenshot(game.ArtifactPath("screens_loading_handed_over.png")));
  EXPECT_GT(DressUpPicturesDrawn(), 0) << "the dress-up screen shows again";
}

// Opening a sound device takes tens of milliseconds: the launch screen is shown first, and its
// music starts on the next frame.
TEST_F(LoadingFlow, TheMusicAndItsDeviceWaitForTheFirstFrame) {
  game.AdvanceFrames(1);
  ASSERT_TRUE(Screen());
  EXPECT_EQ(Audio::Current(), nullptr) << "no sound device opened before the first frame";
  game.AdvanceFrames(1);
  SilentAudioBackend* silent = Audio::Silent();
  ASSERT_TRUE(silent);
  const auto playing = silent->Playing();
  EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](const auto& v) { return v.streamed; }))
      << "the music plays from the second frame";
}

// The canvas keeps the layout of its first screen size; later sizes scale it uniformly.
class WindowShape : public EngineFixture {};

TEST_F(WindowShape, LaterSizesScaleTheFirstLayoutWithBars) {
  Screen::Set(450, 800);
  Node* node = Node::Create("Canvas");
  node->AddComponent<CanvasScaler>();
  auto* canvas = node->AddComponent<Canvas>();
  canvas->fixedLayout = true;
  canvas->Layout();
  struct Case {
    int w, h;
    float scale;
    Rect shown;  // y down
  } cases[] = {
      {450, 800, 0.625f, {0, 0, 450, 800}},
      {900, 800, 0.625f, {225, 0, 450, 800}},   // wider: bars at the sides
      {450, 1600, 0.625f, {0, 400, 450, 800}},  // taller: bars above and below
      {900, 1600, 1.25f, {0, 0, 900, 1600}},    // same shape, bigger
  };
  for (auto& c : cases) {
    Screen::Set(c.w, c.h);
    canvas->Layout();
    EXPECT_EQ(canvas->CanvasSize(), Vec2(720, 1280)) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
    Rect r = canvas->ScreenRect();
    EXPECT_NEAR(r.x, c.shown.x, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.shown.y, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(r.width, c.shown.width, 0.01) << c.w << "x" << c.h;
    EXPECT_EQ(canvas->Letterboxed(), c.shown.x > 0 || c.shown.y > 0) << c.w << "x" << c.h;
    // The canvas's left edge lands on the picture's left edge.
    Vec2 left = canvas->WorldToScreen().Apply(node->TransformPoint({-360, 0}));
    EXPECT_NEAR(left.x, c.shown.x, 0.01) << c.w << "x" << c.h;
  }
  Screen::Set(450, 800);
}

}  // namespace

// The loading screen's pictures are decoded while the window opens; the list must follow its
// template, or a picture added there would be decoded in the first frame again.
TEST(LoadingPictures, EveryPictureOfTheLoadingScreenIsDecodedAhead) {
  Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_DIR) / "assets/Resources");
  std::ifstream in(Resources::Root() / "UI/Scenes/Loading.json");
  ASSERT_TRUE(in);
  std::vector<std::string> named;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (auto it = j.find("sprite"); it != j.end() && it->is_string()) named.push_back(*it);
      for (const auto& [key, value] : j.items()) walk(value);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value);
    }
  };
  walk(nlohmann::json::parse(in));
  ASSERT_FALSE(named.empty());
  std::vector<std::string> listed = Loading::FirstPictures();
  std::sort(named.begin(), named.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, named);
}
