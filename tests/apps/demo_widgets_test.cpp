// The drop-down and the text field in the UI demo, drawn: a typed number with its caret, then a
// selection, then the drop-down open. Pictures for people to look at.
#include <gtest/gtest.h>

#include "apps/pomelle/Demo.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "support/game/GameHarness.h"

using namespace engine;

TEST(WidgetsInTheDemo, Screenshots) {
  HarnessOptions o;
  o.width = 720;
  o.height = 1280;
  o.onStart = pomelle_app::Demo::StartUi;
  GameHarness game(o);
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  auto* field = game.Find("Canvas/InputField")->GetComponent<InputField>();
  auto* dropdown = game.Find("Canvas/Dropdown")->GetComponent<Dropdown>();
  ASSERT_TRUE(field && dropdown);
  ASSERT_TRUE(game.Tap("Canvas/InputField"));
  Input::Type("2026");
  game.AdvanceFrames(1);
  EXPECT_EQ(field->text(), "2026");
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("ui-input-caret.png")));
  Input::PressKey(Key::Left, true);
  game.AdvanceFrames(1);
  Input::PressKey(Key::Left, true);
  game.AdvanceFrames(1);
  EXPECT_EQ(field->SelectedText(), "26");
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("ui-input-selection.png")));
  Input::PressKey(Key::Return);
  game.AdvanceFrames(1);
  ASSERT_TRUE(game.Tap("Canvas/Dropdown"));
  ASSERT_TRUE(dropdown->IsExpanded());
  game.AdvanceFrames(1);
  EXPECT_TRUE(game.Screenshot(game.ArtifactPath("ui-dropdown-open.png")));
}
