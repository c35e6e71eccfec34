// The first interstitial of a run, offered as a stage completes, opens under the player's finger:
// a tap already on its way (polled in the frame after the ad opened) is no click on the ad; a tap
// once the ad is on screen is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/pomelle/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "services/ads/AdServices.h"
#include "services/ads/FullScreenAdOverlay.h"
#include "services/ads/LocalMediation.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(AdPressScenario, ATapFromBeforeTheInterstitialIsNoClickOnIt) {
  const fs::path dir = UniqueTempDir("pomelle_ad_press");
  fs::create_directories(dir);
  // No pacing wait and no splash fade: the ad opens in the frame the stage completes.
  std::ofstream(dir / "services.json") << R"({"analytics": {"checkLatency": 0.1},
             "mediation": {"interstitialSeconds": 3},
             "remoteconfig": {"values": {"ads_interval": 0, "inter_delay_time": 0}}})";
  HarnessOptions options;
  options.dataDir = dir;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());
  int clicks = 0;
  const int listener = Log::AddListener(
      [&](LogLevel, const std::string& line) { clicks += line.find("Interstitial clicked") != std::string::npos; });

  std::ostringstream out, err;
  pomelle_app::Autoplay autoplay(1, out, err);
  auto& screen = dynamic_cast<services::LocalMediation&>(services::AdServices::Mediation()).Screen();
  const Rect card = services::FullScreenAdOverlay::CardBox({450, 800});
  const Vec2 onCard{card.x + card.width / 2, 800 - (card.y + card.height / 2)};
  int shownFrames = -1, interstitials = 0, clicksOnOpen = -1, clicksLater = -1;
  game.app().onFrame = [&](Application& app, double seconds) {
    if (screen.Showing() && shownFrames < 0) {
      // The player's tap on Continue, pressed as the ad was opening.
      shownFrames = 0;
      ++interstitials;
      app.Pointer(Application::PointerPhase::Down, onCard);
      return;
    }
    if (shownFrames >= 0 && screen.Showing()) {
      ++shownFrames;
      if (shownFrames == 1) app.Pointer(Application::PointerPhase::Up, onCard);
      if (shownFrames == 20) clicksOnOpen = clicks;
      if (shownFrames == 30 && interstitials == 1) app.Pointer(Application::PointerPhase::Down, onCard);
      if (shownFrames == 31 && interstitials == 1) app.Pointer(Application::PointerPhase::Up, onCard);
      if (shownFrames == 40 && interstitials == 1) clicksLater = clicks;
      return;
    }
    if (!screen.Showing()) shownFrames = -1;
    autoplay.Step(app, seconds);
  };
  for (int i = 0; i < 200 * 60 && interstitials == 0; ++i) game.AdvanceFrames(1);
  ASSERT_EQ(interstitials, 1) << "the stage completion offered an interstitial; on: " << autoplay.Screen();
  for (int i = 0; i < 60 && clicksLater < 0; ++i) game.AdvanceFrames(1);
  game.app().onFrame = nullptr;
  Log::RemoveListener(listener);
  EXPECT_EQ(clicksOnOpen, 0) << "the tap from before the ad";
  EXPECT_EQ(clicksLater, 1) << "a tap once it is on screen";
  game.Stop();
  fs::remove_all(dir);
}
