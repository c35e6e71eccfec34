/*
 * Steps a whole game through GameHarness and checks which frames run, what is drawn and who gets a
 * press as focus, pauses, overlays, off-screen renders, a restart and ads come and go. The
 * AppLoopTest fixture starts a fresh game per test and plants a WindowLog in it, while TestOverlay
 * counts the calls the overlay stack makes. Input and window events are queued first and take
 * effect in a following AdvanceFrames, so the checks come after a step. Overlays are registered by
 * pointer and live on the test's stack, so they are removed before the test returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Overlay.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageData.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

// Focus and pause callbacks share one list, so a single comparison checks both kinds and the order
// between them.
struct WindowLog : Component {
  std::vector<std::string> events;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
};

// Visibility is a switch the test flips. Draw counts the call but adds nothing to the draw list,
// so this overlay alone leaves the picture unchanged.
struct TestOverlay : Overlay {
  bool visible = false;
  int updates = 0, draws = 0, presses = 0;
  bool Visible() const override { return visible; }
  void Update(double) override { ++updates; }
  void Draw(DrawList&, Renderer&, Vec2) override { ++draws; }
  bool OnPointer(bool down, bool, Vec2) override {
    presses += down;
    return true;
  }
};

class AppLoopTest : public ::testing::Test {
 protected:
  GameHarness game;
  WindowLog* log = nullptr;
  void SetUp() override {
    ASSERT_TRUE(game.Start());
    log = Node::Create("WindowLog")->AddComponent<WindowLog>();
    // Keeps the node through scene loads; without it `log` could dangle once the game changes
    // scene.
    DontDestroyOnLoad(log->GetNode());
  }
};

}  // namespace

TEST_F(AppLoopTest, FocusLossKeepsFramesPauseStopsThem) {
  game.AdvanceFrames(3);
  // Read after the first frames, so that only the five unfocused ones are measured.
  int before = log->updates;
  game.app().SetFocus(false);
  game.AdvanceFrames(5);
  EXPECT_EQ(log->updates, before + 5) << "another window on top: frames keep running";
  game.app().SetFocus(true);
  game.app().SetPaused(true);
  long frame = Time::frameCount();
  game.AdvanceFrames(5);
  EXPECT_EQ(Time::frameCount(), frame) << "minimised: no game frames";
  game.app().SetPaused(false);
  game.AdvanceFrames(1);
  EXPECT_EQ(Time::frameCount(), frame + 1);
  EXPECT_EQ(log->events, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
  // 3 + 5 + 5 + 1 = 14 steps, although the five paused ones made no game frame.
  EXPECT_GE(game.app().FramesRun(), 14) << "every loop step counts, paused ones too";
}

TEST_F(AppLoopTest, AnUnchangedFrameIsDrawnAgainOnlyWhenTheWindowAsksForIt) {
  game.AdvanceFrames(5);
  auto& app = game.app();
  app.SetPaused(true);  // no game frames: what is on screen stays as it is
  app.Draw();
  // Taken after one draw of the paused game, so the baseline picture is already on screen and
  // later counts are exact.
  const long presented = app.FramesPresented();
  app.Draw();
  game.AdvanceFrames(2);
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented) << "an unchanged frame is not drawn again";
  EXPECT_GE(app.FramesSkipped(), 2);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  // The pushed event waits in SDL's queue until a loop step polls it. The game is still paused, so
  // the event is the only reason to draw again.
  game.AdvanceFrames(1);
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented + 1) << "the window lost its picture";
  // One expose pays for one draw: the request is spent and the count stays.
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented + 1);

  app.ResizeWindow(500, 800);
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented + 2) << "a new size";

  // An overlay's drawing is part of the frame.
  struct Banner : TestOverlay {
    // Adds a real quad, because a frame is compared by what is drawn and the base class draws
    // nothing.
    void Draw(DrawList& list, Renderer&, Vec2) override {
      Vec2 q[4] = {{0, 0}, {50, 0}, {50, 20}, {0, 20}};
      list.AddQuad(nullptr, q);
    }
  } banner;
  banner.visible = true;
  OverlayStack::Add(&banner);
  // Two draws raise the count by one, from +2 to +3: the first shows the banner, the second finds
  // the same picture.
  app.Draw();
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented + 3);
  OverlayStack::Remove(&banner);
  app.Draw();
  EXPECT_EQ(app.FramesPresented(), presented + 4) << "and its going";
  app.SetPaused(false);
}

TEST_F(AppLoopTest, AnOffScreenRenderLeavesTheScreensLayoutAsItWas) {
  game.AdvanceFrames(5);
  auto canvases = Canvas::All();
  ASSERT_FALSE(canvases.empty());
  std::vector<Vec2> sizes;
  for (Canvas* c : canvases) sizes.push_back(c->CanvasSize());
  ImageData photo;
  // No frame is advanced after this call, so the sizes compared below must have been put back by
  // the call itself and not by a later layout.
  ASSERT_TRUE(game.app().RenderCanvases(300, 900, photo));  // another shape than the window
  EXPECT_EQ(photo.width, 300);
  // A tap read before the next late update hits what the player sees.
  for (size_t i = 0; i < canvases.size(); ++i) EXPECT_EQ(canvases[i]->CanvasSize(), sizes[i]);
}

TEST_F(AppLoopTest, OverlaySuspendsGameButKeepsItsOwnFrames) {
  TestOverlay overlay;
  OverlayStack::Add(&overlay);
  game.AdvanceFrames(2);
  overlay.visible = true;
  long frame = Time::frameCount();
  game.AdvanceFrames(10);
  EXPECT_EQ(Time::frameCount(), frame);
  // 2 hidden frames + 10 visible ones: an overlay is updated even while it is not showing.
  EXPECT_EQ(overlay.updates, 12);
  // Taking the picture forces a draw, which the `draws` check below relies on.
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("overlay.png")));
  EXPECT_GE(overlay.draws, 1);
  overlay.visible = false;
  game.AdvanceFrames(1);
  EXPECT_EQ(Time::frameCount(), frame + 1);
  OverlayStack::Remove(&overlay);
}

TEST_F(AppLoopTest, PreferencesSurviveRestart) {
  game.app().prefs().SetInt("probe", 7);
  game.AdvanceFrames(1);  // written at most once a frame
  ASSERT_TRUE(game.Restart());
  // Asks the restarted game for its store again; the fallback 0 differs from 7, so a lost write
  // cannot pass.
  EXPECT_EQ(game.app().prefs().GetInt("probe", 0), 7);
}

// A press that began before a full-screen ad was on screen is never a click on it: neither one
// polled in the first frame after it opened, nor the release of one the game had; a press once
// it is showing is.
TEST_F(AppLoopTest, APressFromBeforeAFullScreenAdIsNoClickOnIt) {
  services::FullScreenAdOverlay ad;
  int clicks = 0;
  ad.onClicked = [&] { ++clicks; };
  const Rect card = services::FullScreenAdOverlay::CardBox({450, 800});
  // CardBox measures from the top, input from the bottom. A card at y 100 with height 200 has its
  // centre 200 below the top, which is 600 above the bottom of an 800 high window.
  const Vec2 onCard{card.x + card.width / 2, 800 - (card.y + card.height / 2)};  // origin bottom left
  struct Case {
    const char* name;
    bool pressBeforeOpen;  // the finger went down on the game first
    int framesShown;       // frames drawn with the ad before the press or the release
    int clicks;
  } cases[] = {
      {"polled just after it opened", false, 0, 0},
      {"polled in its first drawn frame", false, 1, 0},
      {"released on it after pressing the game", true, 3, 0},
      {"pressed while it shows", false, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    // The extra frame lets the game take the press before the ad exists, so the later release
    // belongs to the game.
    if (c.pressBeforeOpen) {
      game.Press(onCard);
      game.AdvanceFrames(1);
      EXPECT_TRUE(Input::GetMouseButton(0));
    }
    ad.Open({"Interstitial", "", 5, false});
    game.AdvanceFrames(c.framesShown);
    // With framesShown 0 the press is queued right after Open and polled in the ad's very first
    // frame.
    if (!c.pressBeforeOpen) game.Press(onCard);
    game.AdvanceFrames(1);
    game.Release(onCard);
    game.AdvanceFrames(1);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the release reached whoever had the press";
    // Asks again every ten frames until the ad is gone, so the next case can open the same object
    // afresh.
    while (ad.Showing()) {
      ad.RequestClose();
      game.AdvanceFrames(10);
    }
  }
}

// An overlay that paints the whole screen hides the game's canvases and the overlays under it:
// none of them is drawn, not even a picture is made for them.
TEST_F(AppLoopTest, AnOverlayCoveringTheScreenHidesCanvasesAndLowerOverlays) {
  struct Cover : TestOverlay {
    bool CoversScreen() const override { return visible; }
  };
  TestOverlay below, above;
  Cover cover;
  below.visible = cover.visible = above.visible = true;
  // The order added is the order stacked, from bottom to top, and decides which overlay the cover
  // hides.
  for (Overlay* o : std::initializer_list<Overlay*>{&below, &cover, &above}) OverlayStack::Add(o);
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>()->sortingOrder = 100;
  Node* picture = Node::Create("Picture", canvas);
  picture->SetSizeDelta({200, 200});
  auto* image = picture->AddComponent<Image>();
  // A sprite made from an image gets its texture when first drawn, so HasTexture tells whether the
  // canvas was drawn at all.
  image->sprite = Sprite::FromImage(ImageData(8, 8, Color{0, 1, 0, 1}));

  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("covered.png")));
  EXPECT_EQ(below.draws, 0);
  EXPECT_GE(cover.draws, 1);
  EXPECT_GE(above.draws, 1) << "what lies on the cover still shows";
  EXPECT_FALSE(image->sprite->HasTexture());

  // The cover stays on the stack; only its answer from CoversScreen changes, and that alone brings
  // back what lies under it.
  cover.visible = false;
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("uncovered.png")));
  EXPECT_GE(below.draws, 1);
  EXPECT_TRUE(image->sprite->HasTexture());
  for (Overlay* o : std::initializer_list<Overlay*>{&below, &cover, &above}) OverlayStack::Remove(o);

  services::FullScreenAdOverlay ad;
  EXPECT_FALSE(ad.CoversScreen());
  ad.Open({"Interstitial", "", 5, false});
  EXPECT_TRUE(ad.CoversScreen()) << "its backdrop is opaque";
  while (ad.Showing()) {
    ad.RequestClose();
    game.AdvanceFrames(10);
  }
  EXPECT_FALSE(ad.CoversScreen());
}
