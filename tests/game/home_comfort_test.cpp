// The comfort settings on the home screen, the whole game running: the popup from the settings
// drop-down, each switch stored and applied, the settings kept over a relaunch, and reduced motion
// reaching the same home states in less time with the same stored data.
#include <map>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Motion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/core/ComfortSettings.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/ui/Caption.h"
#include "game/ui/Comfort.h"
#include "game/ui/SettingsPanel.h"
#include "support/game/HomeSupport.h"

using namespace engine;
using namespace home_test;

namespace {

// Everything the game stores but the comfort settings themselves.
std::map<std::string, std::string> Stored() {
  std::map<std::string, std::string> out;
  for (const std::string* key :
       {&Configs::IS_MUSIC, &Configs::IS_SOUND, &Configs::IS_VIBRATE, &Configs::PHOTO_COUNT,
        &Configs::CURRENT_DOLL_INDEX, &Configs::DOLL_COMPLETED_COUNT, &Configs::DOLL_START_COUNT,
        &Configs::IS_SHOWED_RATE, &Configs::CURRENT_DOLL_SKIN_DATA, &Configs::FINISH_STEP_DOLL_00,
        &Configs::CURRENT_PROGRESS, &Configs::IS_PLAY_FIRST_LEVEL, &Configs::DAILY_REWARD_COUNT,
        &Configs::DAILY_REWARD_TIME, &Configs::IS_SKIP_HOME, &Configs::IS_FIRST_IN_HOME,
        &Configs::IS_WEAR_DIRTY_DRESS}) {
    out[*key] = PlayerPrefs::HasKey(*key)
                    ? PlayerPrefs::GetString(*key, "") + "|" + std::to_string(PlayerPrefs::GetInt(*key, -99))
                    : "(none)";
  }
  return out;
}

class HomeComfort : public HomeTest {
 protected:
  void TearDown() override {
    Motion::SetReduced(false);
    Text::SetSizeScale(1);
    Graphic::SetHighContrast(false);
    HomeTest::TearDown();
  }
  // Drop-down, then its comfort button; the popup once it has settled.
  Comfort* OpenComfort() {
    EXPECT_TRUE(Tap("Content/SettingButton"));
    game.AdvanceSeconds(0.4);
    EXPECT_TRUE(Tap("Content/SettingDrop/Panel/Comfort"));
    game.AdvanceSeconds(0.6);
    return UIManager::Instance()->CurrentComfort();
  }
  // Frames until `done` holds, at most 3 s.
  template <typename Done>
  int FramesUntil(Done done) {
    int frames = 0;
    while (!done() && frames < 180) {
      game.AdvanceFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(HomeComfort, ThePopupFromTheDropDownStoresAndAppliesEachSettingAndKeepsThemOverARelaunch) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  Comfort* popup = OpenComfort();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->node().ActiveInHierarchy());
  EXPECT_FALSE(home->SettingState()) << "the drop-down closes under the popup";

  struct Row {
    const char* name;
    Ref<Toggle> Comfort::*toggle;
    bool (*stored)();
    bool (*applied)();
  } rows[] = {
      {"reduce motion", &Comfort::_toggleReduceMotion, UserData::IsReduceMotion, Motion::Reduced},
      {"larger text", &Comfort::_toggleLargerText, UserData::IsLargerText,
       [] { return Text::SizeScale() == ComfortSettings::kLargerTextScale; }},
      {"high contrast", &Comfort::_toggleHighContrast, UserData::IsHighContrast, Graphic::HighContrast},
      {"captions", &Comfort::_toggleCaptions, UserData::IsCaptions, UserData::IsCaptions},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    Toggle* toggle = (popup->*r.toggle).Get();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(r.stored()) << "off by default";
    EXPECT_FALSE(r.applied());
    EXPECT_FALSE(toggle->IsOn());
    game.TapAt(game.ScreenPointOf(toggle->node()));
    game.AdvanceFrames(1);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(r.stored());
    EXPECT_TRUE(r.applied());
  }
  game.AdvanceSeconds(0.5);
  Shot("comfort_popup_larger_text_high_contrast.png");
  // Off again is stored as off.
  game.TapAt(game.ScreenPointOf(popup->_toggleCaptions->node()));
  game.AdvanceFrames(1);
  EXPECT_FALSE(UserData::IsCaptions());

  ASSERT_TRUE(game.Restart());
  EXPECT_TRUE(UserData::IsReduceMotion());
  EXPECT_TRUE(UserData::IsLargerText());
  EXPECT_TRUE(UserData::IsHighContrast());
  EXPECT_FALSE(UserData::IsCaptions());
  EXPECT_TRUE(Motion::Reduced()) << "applied at start-up";
  EXPECT_EQ(Text::SizeScale(), ComfortSettings::kLargerTextScale);
  EXPECT_TRUE(Graphic::HighContrast());

  // And so they show on a dressing step played from home after the relaunch.
  Home* again = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(again);
  ASSERT_TRUE(Tap("Content/PlayButton"));
  GameController* play = nullptr;
  for (int i = 0; i < 600 && !(play && play->IsIngame); ++i) {
    game.AdvanceFrames(1);
    play = GameController::Instance();
  }
  ASSERT_TRUE(play && play->IsIngame);
  game.AdvanceSeconds(2);
  ASSERT_FALSE(play->CurrentItems().empty());
  Graphic* tile = play->CurrentItems().front()->GetNode()->GetComponent<Graphic>();
  EXPECT_TRUE(tile && tile->outlined);
  Shot("comfort_dressing_step.png");
}

// One home visit, once with full motion and once reduced: the drop-down slides open, the comfort
// popup scales in and closes. Each state is reached, sooner when reduced; the play button's pulse
// stands still; what the game stores is the same.
TEST_F(HomeComfort, ReducedMotionReachesTheSameHomeStatesSoonerWithTheSameStoredData) {
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  SettingsPanel* panel = home->_settingsPanel.Get();
  struct Run {
    int dropDown = 0, popupIn = 0, popupOut = 0;
    float panelY = -1;
    bool pulsing = false;
    std::map<std::string, std::string> stored;
  };
  auto visit = [&] {
    Run r;
    // The play button pulses from the moment home is set up.
    float before = home->_playButton->LocalScale().x;
    game.AdvanceSeconds(0.3);
    r.pulsing = std::abs(home->_playButton->LocalScale().x - before) > 0.01f;
    EXPECT_TRUE(Tap("Content/SettingButton"));
    r.dropDown = FramesUntil([&] { return panel->SettingState() && panel->EnableToggleSetting(); });
    r.panelY = panel->_layoutSetting->LocalPosition().y;
    EXPECT_TRUE(Tap("Content/SettingDrop/Panel/Comfort"));
    Comfort* popup = UIManager::Instance()->CurrentComfort();
    EXPECT_TRUE(popup);
    if (!popup) return r;
    r.popupIn = FramesUntil([&] { return popup->_isAllowClick; });
    popup->OnClickClose();
    r.popupOut = FramesUntil([&] { return !popup->node().ActiveSelf(); });
    game.AdvanceSeconds(0.5);
    r.stored = Stored();
    return r;
  };
  Run full = visit();
  UserData::SetIsReduceMotion(true);
  ComfortSettings::Apply();
  Run reduced = visit();

  EXPECT_TRUE(full.pulsing);
  EXPECT_FALSE(reduced.pulsing) << "the pulse stands still";
  EXPECT_NEAR(full.panelY, 0, 0.01);
  EXPECT_NEAR(reduced.panelY, 0, 0.01) << "the same open place";
  EXPECT_GE(full.dropDown, 17);  // 0.3 s
  EXPECT_LE(reduced.dropDown, 4);
  EXPECT_GE(full.popupIn, 23);  // 0.4 s
  EXPECT_LE(reduced.popupIn, 5);
  EXPECT_LT(reduced.popupOut, full.popupOut);
  EXPECT_EQ(reduced.stored, full.stored);
}

// A caption shows at the screen's bottom edge, above the banner, in front of an open popup, and the popup's own
// sounds (a button click) are not captioned.
TEST_F(HomeComfort, ACaptionShowsInFrontOfAnOpenPopupAtTheBottomEdge) {
  UserData::SetIsCaptions(true);
  Home* home = Open({.completed = 1, .current = 1, .startCount = 1});
  ASSERT_TRUE(home);
  Comfort* popup = OpenComfort();
  ASSERT_TRUE(popup);
  EXPECT_EQ(UIManager::Instance()->CurrentCaption(), nullptr) << "clicks carry no caption";
  AudioManager::Instance()->PlaySound(Configs::SOUND_INDEX::SCREEN_SHOOT, 1);
  game.AdvanceFrames(2);
  Caption* caption = UIManager::Instance()->CurrentCaption();
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->Shown(), "camera shutter");
  EXPECT_GT(caption->node().GetSiblingIndex(), popup->node().GetSiblingIndex()) << "in front";
  const Vec2 at = game.ScreenPointOf(caption->node());
  EXPECT_LT(at.y, 800 * 0.2f) << "at the bottom edge";
  EXPECT_GT(at.y, 800 * 0.08f) << "above the banner";
  Shot("comfort_caption.png");
}

// The curtain with reduced motion is closed or open at once, without its sway, and still goes
// when the flow says: two seconds after it opens.
TEST_F(HomeComfort, TheCurtainSkipsItsSwayButKeepsItsTiming) {
  ASSERT_TRUE(Open({.completed = 1, .current = 1, .startCount = 1}));
  UIManager* ui = UIManager::Instance();
  struct Case {
    bool reduced;
    bool closedAtOnce;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full motion");
    Motion::SetReduced(c.reduced);
    ui->ShowCurtain(true);
    game.AdvanceFrames(1);
    const TrackEntry* closing = ui->Curtain()->state()->GetCurrent(0);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->completed, c.closedAtOnce);
    game.AdvanceSeconds(1);
    ui->ShowCurtain(false);
    game.AdvanceSeconds(1.95);
    EXPECT_TRUE(ui->Curtain()->GetNode()->ActiveSelf());
    game.AdvanceSeconds(0.1);
    EXPECT_FALSE(ui->Curtain()->GetNode()->ActiveSelf());
  }
}

}  // namespace
