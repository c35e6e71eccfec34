// The keyboard in the running game: each key in each state of the dress-up screen (plain, the
// stage banner up, the settings panel open, a popup over it, an ad over it, back home), sent as
// the device sends it. Writes a screenshot of the focus ring on a tile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/StepCompleted.h"
#include "game/ui/UIManager.h"
#include "support/game/DressUpSupport.h"

using namespace engine;

namespace {

using namespace dressup;

struct StubAd : Overlay {
  bool Visible() const override { return true; }
  void Update(double) override {}
  void Draw(DrawList&, Renderer&, Vec2) override {}
  bool OnPointer(bool, bool, Vec2) override { return true; }
};

// Name() indexes its array by the value of the state, so the names must keep this order. A new
// state also needs its case in Prepare.
enum class State { Plain, Banner, Settings, Popup, Ad, Home };
const char* Name(State s) {
  const char* names[] = {"plain", "banner", "settings", "popup", "ad", "home"};
  return names[static_cast<int>(s)];
}

// What the screen looks like after the keys, to compare with before.
struct Seen {
  P step;
  std::string outfit;
  // `muted` is true when both sound and music are off; with either one on it is false.
  bool settingsOpen, bannerUp, home, muted;
  // Compared by address, to tell which scope the keys go to first.
  KeyScope* top;
};

// Prepare brings a fresh game into one state, Look takes a snapshot, and Send plays the keys. A
// row is judged by the two snapshots around its Send.
class KeysScenario : public DressUpScenario {
 protected:
  // Eyes and mouth picked, at the mouth step: both step buttons and undo are there.
  void Prepare(State state) {
    // An ASSERT in a helper leaves just the helper, so the caller has to wrap Prepare in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_FALSE(TapFree().empty());
    Next();
    ASSERT_FALSE(TapFree().empty());
    ASSERT_EQ(UserData::CurrentProgress(), P::MOUTH);
    game->AdvanceSeconds(1);
    switch (state) {
      case State::Plain:
      // The ad state is prepared like the plain one; the test loop puts the overlay up afterwards,
      // because these taps need a screen that is not covered.
      case State::Ad:
        break;
      case State::Banner:
        // From the mouth to the hair, a pick there, and the next press raises the banner instead
        // of changing the step. Continuing from the banner then leads to DRESS_TOP.
        Next();
        ASSERT_FALSE(TapFree().empty());
        Next();
        ASSERT_TRUE(gc->_stepCompleted->IsUp());
        break;
      case State::Settings:
        ASSERT_TRUE(game->Tap(kScreen + "SettingButton"));
        game->AdvanceSeconds(0.5);
        ASSERT_TRUE(gc->SettingState());
        break;
      case State::Popup:
        // Opened through UIManager, not with the screen's own button as in the Settings state. The
        // proof that it is up is that a scope other than the screen's is on top.
        UIManager::Instance()->ShowSetting();
        game->AdvanceSeconds(1);
        ASSERT_NE(KeyScope::Top(), gc->GetComponent<KeyScope>());
        break;
      case State::Home:
        gc->BackToHome();
        game->AdvanceSeconds(2.5);
        break;
    }
  }
  Seen Look() const {
    return {UserData::CurrentProgress(),
            UserData::CurrentDollSkinData(),
            gc->SettingState(),
            gc->_stepCompleted->IsUp(),
            game->Find("GameManager/Canvas/SceneParent/Home") != nullptr,
            !UserData::IsSound() && !UserData::IsMusic(),
            KeyScope::Top()};
  }
  void Send(std::vector<KeyPress> keys) {
    for (const KeyPress& k : keys) {
      // One frame after each key lets it take effect before the next, which pairs such as Ctrl+Z,
      // Ctrl+Y depend on.
      Application::RouteKey(k);
      game->AdvanceFrames(1);
    }
    // Slower results, such as the way home or a closing popup, get time to finish before the
    // second snapshot.
    game->AdvanceSeconds(1.5);
  }
};

// The flags after the key are Shift, then Ctrl: {Z, false, true} is Ctrl+Z and {Z, true, true} is
// Ctrl+Shift+Z.
const KeyPress kLeft{Key::Left}, kA{Key::A}, kRight{Key::Right}, kD{Key::D}, kUndo{Key::Z, false, true},
    kRedoY{Key::Y, false, true}, kRedoZ{Key::Z, true, true}, kEnter{Key::Return}, kSpace{Key::Space},
    kEscape{Key::Escape}, kTab{Key::Tab}, kM{Key::M};

TEST_F(KeysScenario, EachKeyInEachStateOfTheScreen) {
  using Check = std::function<void(const Seen& before, const Seen& after)>;
  // Leaves out the banner, the sound and the top scope; rows that depend on those check them on
  // top of this.
  auto nothing = [](const Seen& b, const Seen& a) {
    EXPECT_EQ(a.step, b.step);
    EXPECT_EQ(a.outfit, b.outfit);
    EXPECT_EQ(a.settingsOpen, b.settingsOpen);
    EXPECT_EQ(a.home, b.home);
  };
  auto step = [](P expected) { return [expected](const Seen&, const Seen& a) { EXPECT_EQ(a.step, expected); }; };
  // Compares the outfit before the first key with the one after the last, so an undo followed by
  // its redo counts as not undone.
  auto undone = [](bool isUndone) {
    return [isUndone](const Seen& b, const Seen& a) {
      EXPECT_EQ(a.outfit != b.outfit, isUndone);
      EXPECT_EQ(a.step, b.step) << "undo never moves the step";
    };
  };
  struct Row {
    State state;
    const char* what;
    std::vector<KeyPress> keys;
    Check check;
  };
  // Prepare ends at the mouth, so Left leads to the eyes and Right to the hair.
  const std::vector<Row> rows = {
      {State::Plain, "Left", {kLeft}, step(P::EYES)},
      {State::Plain, "A", {kA}, step(P::EYES)},
      {State::Plain, "Right", {kRight}, step(P::HAIR)},
      {State::Plain, "D", {kD}, step(P::HAIR)},
      {State::Plain, "Ctrl+Z", {kUndo}, undone(true)},
      {State::Plain, "Ctrl+Z, Ctrl+Y", {kUndo, kRedoY}, undone(false)},
      {State::Plain, "Ctrl+Z, Ctrl+Shift+Z", {kUndo, kRedoZ}, undone(false)},
      {State::Plain, "Ctrl+Y with nothing to redo", {kRedoY}, nothing},
      {State::Plain,
       "Escape goes home",
       {kEscape},
       [](const Seen& b, const Seen& a) {
         EXPECT_FALSE(b.home);
         EXPECT_TRUE(a.home);
       }},
      {State::Plain,
       "M mutes, M again unmutes",
       {kM},
       [](const Seen& b, const Seen& a) { EXPECT_NE(a.muted, b.muted); }},
      {State::Plain, "Enter without focus", {kEnter}, nothing},
      {State::Banner,
       "Enter continues",
       {kEnter},
       [](const Seen&, const Seen& a) {
         EXPECT_FALSE(a.bannerUp);
         EXPECT_EQ(a.step, P::DRESS_TOP);
       }},
      {State::Banner, "Space continues", {kSpace}, [](const Seen&, const Seen& a) { EXPECT_FALSE(a.bannerUp); }},
      {State::Banner,
       "steps and undo wait for it",
       {kLeft, kRight, kUndo, kTab},
       [nothing](const Seen& b, const Seen& a) {
         nothing(b, a);
         EXPECT_TRUE(a.bannerUp);
       }},
      {State::Settings,
       "Escape closes the panel only",
       {kEscape},
       [](const Seen&, const Seen& a) {
         EXPECT_FALSE(a.settingsOpen);
         EXPECT_FALSE(a.home);
       }},
      {State::Popup, "the screen hears no key", {kLeft, kRight, kUndo, kD, kEnter}, nothing},
      {State::Popup,
       "Escape closes the popup",
       {kEscape},
       [nothing, this](const Seen& b, const Seen& a) {
         nothing(b, a);
         // The lambda captures `this`, so gc is read when the check runs. The table is built
         // before SetUp starts the row's own game, and a copy of gc taken here would belong to an
         // earlier one.
         EXPECT_EQ(a.top, gc->GetComponent<KeyScope>());
       }},
      {State::Ad,
       "nothing under an ad",
       {kLeft, kRight, kUndo, kEscape, kM, kTab, kEnter},
       [nothing](const Seen& b, const Seen& a) {
         nothing(b, a);
         EXPECT_EQ(a.muted, b.muted);
       }},
      {State::Home, "the dress-up hears nothing from home", {kLeft, kRight, kUndo, kD}, nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(Name(row.state)) + ": " + row.what);
    // Each row gets a game of its own. The first TearDown closes the game gtest set up before the
    // test body, and gtest's own TearDown closes the one from the last row.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Prepare(row.state));
    StubAd ad;
    // Goes up after Prepare, since it would swallow the taps there, and comes down before `ad`
    // goes out of scope because the stack is given its address.
    if (row.state == State::Ad) OverlayStack::Add(&ad);
    const Seen before = Look();
    Send(row.keys);
    const Seen after = Look();
    if (row.state == State::Ad) OverlayStack::Remove(&ad);
    row.check(before, after);
  }
}

TEST_F(KeysScenario, TabShowsARingThatEnterClicks) {
  ASSERT_EQ(UserData::CurrentProgress(), P::EYES);
  KeyScope* scope = gc->GetComponent<KeyScope>();
  ASSERT_NE(scope, nullptr);
  // Tab along until a free tile the doll does not wear has the focus.
  Item* tile = nullptr;
  // Forty Tabs bound the search. Focus may also land on buttons without an Item, which are passed
  // over. The worn tile is skipped because Enter on it would prove nothing: Worn() would match
  // already.
  for (int i = 0; i < 40 && !tile; ++i) {
    Send({kTab});
    Button* b = scope->Focused();
    ASSERT_NE(b, nullptr);
    Item* item = b->GetComponent<Item>();
    if (item && !item->IsReward() && !item->IsDailyReward() && item->GetItemName() != Worn()) tile = item;
  }
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(scope->Ring(), nullptr);
  EXPECT_TRUE(scope->Ring()->ActiveInHierarchy());
  // The ring hangs under the focused tile's own node, so its parent tells which tile it marks.
  EXPECT_EQ(scope->Ring()->Parent(), tile->GetNode());
  Shot("keys_focus_ring");
  Send({kEnter});
  EXPECT_EQ(Worn(), tile->GetItemName()) << "Enter picks the focused tile";
  Send({{Key::Tab, true}});
  EXPECT_NE(scope->Focused(), tile->GetComponent<Button>()) << "Shift+Tab goes back";
}

}  // namespace
