/*
 * Runs the started game and checks its loaded scene and what a press does. A press adds an effect
 * node under the click effect holder, at the finger, and runs the settings callback unless it
 * lands on a control of the "ToggleSetting" layer. The fixture gathers log lines and counts
 * callbacks, and the tests compare these with the live node tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  GameHarness game;
  std::vector<std::string> lines;
  int listener = 0;
  int calls = 0;
  void SetUp() override {
    // Added before Start so that lines logged during start-up, such as the end of the scene load,
    // are caught.
    listener = Log::AddListener([this](LogLevel, const std::string& s) { lines.push_back(s); });
    ASSERT_TRUE(game.Start());
    game.AdvanceFrames(5);
    GameManager::Instance()->SettingCallback.Add([this] { ++calls; });
  }
  // The listener captures this fixture, so it must go first; a later log line would otherwise
  // write into a destroyed vector.
  void TearDown() override { Log::RemoveListener(listener); }
  Node* Holder() { return game.Find("GameManager/Canvas/ClickEffectHolder"); }
  // A settings control: a raycast target on the "ToggleSetting" layer.
  Node* AddSettingsButton() {
    Node* canvas = game.Find("GameManager/Canvas");
    Node* button = Node::Create("SettingButton", canvas);
    button->SetSizeDelta({120, 120});
    // Well away from (150, -300), where the "elsewhere" cases press.
    button->SetAnchoredPosition({-200, 500});
    button->SetLayer(Layers::NameToLayer("ToggleSetting"));
    button->AddComponent<Image>();
    return button;
  }
};

}  // namespace

TEST_F(GameManagerTest, SceneLoadEndsAndCanvasUsesMainCamera) {
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Load Scene done"), lines.end());
  auto* gm = GameManager::Instance();
  ASSERT_TRUE(gm && gm->_uiManagerCanvas);
  EXPECT_EQ(gm->_uiManagerCanvas->worldCamera.Get(), Camera::Main());
  ASSERT_TRUE(game.Find("Main Camera"));
  EXPECT_TRUE(game.Find("GameManager")) << "the start-up object survives the load";
}

TEST_F(GameManagerTest, PressOffSettingsSpawnsEffectAndCallsBack) {
  struct Case {
    const char* name;
    bool onSettings;
    bool holderHidden;
    int expectCalls;
  };
  // Both choices crossed: hiding the holder must change neither the callback count nor the
  // spawning of the effect.
  const Case cases[] = {{"elsewhere", false, false, 1},
                        {"on settings", true, false, 0},
                        {"elsewhere, holder hidden", false, true, 1},
                        {"on settings, holder hidden", true, true, 0}};
  Node* button = AddSettingsButton();
  game.AdvanceFrames(1);
  for (auto& c : cases) {
    calls = 0;
    GameManager::Instance()->ShowClickEffect(!c.holderHidden);
    // Counted afresh for each case, so the checks rest on the difference and not on an empty
    // holder.
    int before = Holder()->ChildCount();
    Vec2 at = c.onSettings ? game.ScreenPointOf(*button) : game.CanvasToScreen({150, -300});
    game.Press(at);
    game.AdvanceFrames(1);
    game.Release(at);
    EXPECT_EQ(Holder()->ChildCount(), before + 1) << c.name;
    EXPECT_EQ(calls, c.expectCalls) << c.name;
    EXPECT_EQ(Holder()->ActiveSelf(), !c.holderHidden) << c.name;
    // The effect sits where the finger is.
    Node* effect = Holder()->GetChild(Holder()->ChildCount() - 1);
    EXPECT_NEAR(game.ScreenPointOf(*effect).x, at.x, 1.0) << c.name;
    EXPECT_NEAR(game.ScreenPointOf(*effect).y, at.y, 1.0) << c.name;
    // Only the first case is pictured, as its holder is visible; eight more frames let the effect
    // play on first.
    if (&c == &cases[0]) {
      game.AdvanceFrames(8);
      EXPECT_TRUE(game.Screenshot(game.ArtifactPath("touch_effect.png")));
    }
    // Waiting out the effect also brings the holder back to its earlier count before the next case
    // presses.
    game.AdvanceSeconds(0.75);
    EXPECT_EQ(Holder()->ChildCount(), before) << c.name << ": gone after 0.7 s";
  }
}
