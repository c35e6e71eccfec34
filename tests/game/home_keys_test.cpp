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
#include "game/ui/Setting.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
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

// The settings popup's switches follow the mute key while it is open.
TEST_F(HomeKeys, MuteTurnsThePopupsSwitchesAtOnce) {
  UserData::SetIsSound(true);
  UserData::SetIsMusic(true);
  ASSERT_TRUE(Open({.completed = 1, .current = 1, .startCount = 1}));
  UIManager::Instance()->ShowSetting();
  game->AdvanceSeconds(0.4);
  Setting* popup = UIManager::Instance()->CurrentSetting();
  ASSERT_TRUE(popup);
  for (bool muted : {true, false}) {
    Send({Key::M});
    for (auto& ref : popup->_listBtn) {
      SettingButton* button = ref.Get();
      ASSERT_TRUE(button && button->_listIcon.size() == 2);
      if (button->state == Configs::SETTING_BUTTON::VIBRATE) continue;
      EXPECT_EQ(button->_listIcon[1]->ActiveSelf(), !muted) << "entry 1 shows while on";
      EXPECT_EQ(button->_listIcon[0]->ActiveSelf(), muted);
    }
  }
}

// Keys pressed all through the wipe from home to the dress-up do nothing on either screen: no
// page before the swap (it would play the page shown), no way back home after it.
TEST_F(HomeKeys, NoKeyReachesAScreenDuringTheWipe) {
  Home* home = Open({.completed = 2, .current = 2, .startCount = 2});
  ASSERT_TRUE(home);
  UserData::SetCurrentProgress(P::SHOES);
  Transition* wipe = GameManager::Instance()->TransitionEffect();
  ASSERT_TRUE(wipe);
  ASSERT_FALSE(wipe->Covering());
  ASSERT_TRUE(Tap("Content/PlayButton"));
  const std::vector<KeyPress> keys = {{Key::Right}, {Key::Escape}, {Key::Left}, {Key::Tab}, {Key::Return}, {Key::D}};
  int sent = 0;
  for (int frame = 0; frame < 600 && (sent == 0 || wipe->Covering()); ++frame) {
    if (wipe->Covering())
      Send(keys[static_cast<size_t>(sent++) % keys.size()]);
    else
      game->AdvanceFrames(1);
  }
  EXPECT_GT(sent, 60) << "keys all through the wipe";
  EXPECT_FALSE(wipe->Covering());
  game->AdvanceSeconds(1);
  EXPECT_EQ(UIManager::Instance()->Home(), nullptr);
  EXPECT_TRUE(GameController::Instance()->IsIngame);
  EXPECT_EQ(UserData::CurrentDollIndex(), 2);
  EXPECT_EQ(UserData::CurrentProgress(), P::SHOES);
  // Once it has passed, the dress-up hears keys again.
  Send({Key::Escape});
  game->AdvanceSeconds(2.5);
  EXPECT_NE(UIManager::Instance()->Home(), nullptr);
}

}  // namespace
