// The keyboard on the home screen: the carousel's keys, the mute key under the settings panel,
// and no key while the wipe to the dress-up runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GameController.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Transition.h"
#include "support/TempDir.h"
#include "support/game/AdsOffGame.h"
#include "support/game/HomeSupport.h"

using namespace engine;
using namespace home_test;
using P = Configs::PROGRESS_TYPE;

namespace {

// No ad service, so no overlay takes the keys.
class HomeKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_home_keys");
    game = MakeAdsOffGame(dir);
    ASSERT_TRUE(game->Start());
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  Home* Open(const Player& p) { return OpenHome(*game, p); }
  bool Tap(const std::string& pathUnderHome) { return game->Tap(kHome + pathUnderHome); }
  void Send(const KeyPress& k) {
    Application::RouteKey(k);
    game->AdvanceFrames(1);
  }

  std::filesystem::path dir;
  std::unique_ptr<GameHarness> game;
};

// The switches show the preferences as soon as M flips them, with the panel open or closed.
TEST_F(HomeKeys, MuteTurnsThePanelsSwitchesAtOnce) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    if (!open) {
      ASSERT_TRUE(game->Restart());
    }
    UserData::SetIsSound(true);
    UserData::SetIsMusic(true);
    UserData::SetIsVibrate(true);
    Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
    ASSERT_TRUE(home);
    SettingsPanel* panel = home->_settingsPanel.Get();
    if (open) {
      ASSERT_TRUE(Tap("Content/SettingButton"));
      game->AdvanceSeconds(0.4);
      ASSERT_TRUE(panel->SettingState());
    }
    for (bool muted : {true, false}) {
      Send({Key::M});
      EXPECT_EQ(UserData::IsSound(), !muted);
      EXPECT_EQ(panel->_toggleSound->IsOn(), muted) << "on means off";
      EXPECT_EQ(panel->_toggleMusic->IsOn(), muted);
      EXPECT_FALSE(panel->_toggleVibrate->IsOn()) << "mute leaves vibration alone";
    }
    Send({Key::M});
    if (!open) {
      ASSERT_TRUE(Tap("Content/SettingButton"));
      game->AdvanceSeconds(0.4);
    }
    EXPECT_TRUE(panel->_toggleSound->IsOn());
    EXPECT_TRUE(panel->_toggleMusic->IsOn());
  }
}

// Five pages (three finished dolls, the one in progress, the silhouette), starting on doll 2.
TEST_F(HomeKeys, ArrowsAndADPageTheCarouselAndStopAtTheEnds) {
  Home* home = Open({.completed = 3, .current = 2, .startCount = 3});
  ASSERT_TRUE(home);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  ASSERT_EQ(row->CurrentPage(), 3);
  struct Step {
    const char* what;
    KeyPress key;
    int page;
  } steps[] = {
      {"Right", {Key::Right}, 4}, {"D", {Key::D}, 5},       {"Right at the silhouette", {Key::Right}, 5},
      {"Left", {Key::Left}, 4},   {"A", {Key::A}, 3},       {"Ctrl+A is no page key", {Key::A, false, true}, 3},
      {"A", {Key::A}, 2},         {"Left", {Key::Left}, 1}, {"A at the first doll", {Key::A}, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Send(s.key);
    game->AdvanceSeconds(0.4);
    EXPECT_EQ(row->CurrentPage(), s.page);
    EXPECT_EQ(home->_tempCurrentDollIndex, s.page - 1);
    EXPECT_NEAR(row->node().LocalPosition().x, -(s.page - 1) * row->_moveSize, 0.01f);
  }
}

}  // namespace
