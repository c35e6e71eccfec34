// Key scopes: only the top one hears keys, the focus ring over its buttons, and the keys that
// never reach the game (under an overlay, while a text field has them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Overlay.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// Fixture for keyboard focus. Screens made by MakeScreen write their button clicks and back
// actions into clicks by name, so one list shows which scope acted and in what order.
class KeyScopes : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    saved_ = Resources::Root();
    Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    world->AddSystem(FramePhase::Input, [] { EventSystem::Process(); });
    // Both hooks are static and outlive a test, so each test starts without them.
    KeyScope::appKeys = nullptr;
    KeyScope::held = nullptr;
  }
  void TearDown() override {
    // The tests install lambdas that refer to their own local variables, so the hooks must be gone
    // once the test body has ended.
    KeyScope::appKeys = nullptr;
    KeyScope::held = nullptr;
    UiFixture::TearDown();
    Resources::SetRoot(saved_);
  }
  void Step() {
    world->Step(1.0 / 60);
    Input::EndFrame();
  }
  // This method hides the type of the same name inside the class, hence engine::Key for the
  // parameter. Key::Tab still works, because a name before :: is never looked up as a function.
  void Key(engine::Key k, bool shift = false, bool ctrl = false) {
    Input::PressKey(k, shift, ctrl);
    Step();
  }
  // A screen with `n` buttons in a column; clicks are counted by name.
  KeyScope* MakeScreen(const char* name, int n, float x = 0) {
    Node* root = Box(name, {x, 0}, {200, 1000});
    auto* scope = root->AddComponent<KeyScope>();
    for (int i = 0; i < n; ++i) {
      // From the top down at 300, 150, 0 and so on; the focus walks the buttons in this order.
      Node* b = Box((std::string(name) + std::to_string(i)).c_str(), {0, 300.0f - 150 * i}, {120, 100}, root);
      b->AddComponent<Button>()->onClick.Add([this, b] { clicks.push_back(b->Name()); });
    }
    // Keeps the pointer and not a copy of the name, so name must outlive the scope; the tests pass
    // string literals.
    scope->onBack = [this, name] { clicks.push_back(std::string(name) + ":back"); };
    return scope;
  }
  // A dash stands for no focus.
  std::string FocusName(const KeyScope& s) const { return s.Focused() ? s.Focused()->GetNode()->Name() : "-"; }
  std::vector<std::string> clicks;
  std::filesystem::path saved_;
};

// With S1 hidden and S2 greyed out, S0 and S3 are the only stops, so each step in the table is a
// move to the other one or a wrap at the end.
TEST_F(KeyScopes, TabAndArrowsWalkTheVisibleButtonsAndEnterClicksTheFocusedOne) {
  KeyScope* s = MakeScreen("S", 4);
  s->node().Find("S1")->SetActive(false);                              // hidden
  s->node().Find("S2")->GetComponent<Button>()->interactable = false;  // greyed out
  Step();
  struct Case {
    engine::Key key;
    bool shift;
    const char* focus;
  };
  // Tab goes S0, S3 and wraps to S0; Shift+Tab wraps backwards to S3. Up and Down then move
  // between the same two, ending on S3 for the clicks below.
  const Case walk[] = {{Key::Tab, false, "S0"}, {Key::Tab, false, "S3"}, {Key::Tab, false, "S0"},
                       {Key::Tab, true, "S3"},  {Key::Up, false, "S0"},  {Key::Down, false, "S3"}};
  for (const Case& c : walk) {
    Key(c.key, c.shift);
    EXPECT_EQ(FocusName(*s), c.focus) << static_cast<int>(c.key) << " shift " << c.shift;
    ASSERT_NE(s->Ring(), nullptr);
    EXPECT_TRUE(s->Ring()->ActiveInHierarchy());
    EXPECT_EQ(s->Ring()->Parent()->Name(), c.focus) << "the ring sits on the focused button";
  }
  Key(Key::Return);
  Key(Key::Space);
  Key(Key::Escape);
  // Return and Space each click the focused button, and Escape goes to the scope's onBack.
  EXPECT_EQ(clicks, (std::vector<std::string>{"S3", "S3", "S:back"}));
  // A press elsewhere takes the focus and the ring away.
  Press({300, -600});
  Release({300, -600});
  Step();
  EXPECT_EQ(FocusName(*s), "-");
  EXPECT_FALSE(s->Ring()->ActiveInHierarchy());
  Key(Key::Return);
  EXPECT_EQ(clicks.size(), 3u) << "no focus, no click";
}

// The popup is made second and is therefore on top. Closing it hands the keys back to the screen,
// and showing it again puts it above once more.
TEST_F(KeyScopes, OnlyTheScopeEnabledLastHearsKeys) {
  KeyScope* screen = MakeScreen("Screen", 2, -200);
  KeyScope* popup = MakeScreen("Popup", 2, 200);
  std::vector<std::string> screenKeys;
  // The comma expression records the key and then returns true, which tells the scope that the key
  // was used.
  screen->onKey = [&](const KeyPress& k) { return screenKeys.push_back(std::to_string(int(k.key))), true; };
  Step();
  EXPECT_EQ(KeyScope::Top(), popup);
  Key(Key::Tab);
  Key(Key::Escape);
  // Neither Tab nor Escape was offered to the screen while the popup was above it.
  EXPECT_TRUE(screenKeys.empty());
  EXPECT_EQ(FocusName(*popup), "Popup0");
  EXPECT_EQ(clicks, std::vector<std::string>{"Popup:back"});
  popup->node().SetActive(false);  // closed
  Step();
  EXPECT_EQ(KeyScope::Top(), screen);
  Key(Key::Left);
  EXPECT_EQ(screenKeys.size(), 1u);
  popup->node().SetActive(true);  // shown again: on top again
  Step();
  EXPECT_EQ(KeyScope::Top(), popup);
  // Buttons of a scope inside another belong to the inner one.
  Node* inner = Box("Inner", {0, -400}, {100, 100}, &screen->node());
  // The inner node carries both a scope and a button, and that button counts for the inner scope.
  // The outer one still lists its own two.
  inner->AddComponent<KeyScope>();
  inner->AddComponent<Button>();
  EXPECT_EQ(screen->Focusables().size(), 2u);
}

TEST_F(KeyScopes, AppKeysComeFirstAndATextFieldKeepsEveryKey) {
  KeyScope* s = MakeScreen("S", 1);
  std::vector<int> app;
  // Records each key it is asked about but claims only M, so Escape goes on to the scope.
  KeyScope::appKeys = [&](const KeyPress& k) { return app.push_back(int(k.key)), k.key == Key::M; };
  Step();
  Key(Key::M);
  Key(Key::Escape);
  EXPECT_EQ(app.size(), 2u);
  EXPECT_EQ(clicks, std::vector<std::string>{"S:back"}) << "M was the application's";
  Node* f = Box("Field", {0, -400}, {300, 60}, &s->node());
  auto* text = Node::Create("Text", f)->AddComponent<Text>();
  auto* field = f->AddComponent<InputField>();
  // The field is built by hand instead of from a template, so it has to be given its text
  // component before it is used.
  field->textComponent = Ref<Text>(text);
  Step();
  Press({0, -400});
  Release({0, -400});
  Step();
  // The press must have selected the field, otherwise the checks below would test nothing about
  // typing.
  ASSERT_EQ(EventSystem::Selected(), field);
  Key(Key::M);
  Key(Key::Escape);
  EXPECT_EQ(app.size(), 2u) << "typing reaches no shortcut";
  // Escape went to the field and not to onBack, so the single back action from before is still all
  // there is.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(KeyScopes, WhileHeldNoScopeHearsKeysButTheShortcutsDo) {
  KeyScope* s = MakeScreen("S", 2);
  std::vector<int> app;
  KeyScope::appKeys = [&](const KeyPress& k) { return app.push_back(int(k.key)), k.key == Key::M; };
  bool held = true;
  // Reads the local flag by reference, so the test can let go later without installing a new hook.
  KeyScope::held = [&] { return held; };
  Step();
  for (engine::Key k : {Key::Tab, Key::Return, Key::Escape, Key::M}) Key(k);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(FocusName(*s), "-");
  EXPECT_EQ(app.size(), 4u) << "the shortcuts are asked first";
  held = false;
  Key(Key::Tab);
  Key(Key::Escape);
  // The first button and not the second: the Tab pressed while held was dropped, not kept for
  // later.
  EXPECT_EQ(FocusName(*s), "S0");
  EXPECT_EQ(clicks, std::vector<std::string>{"S:back"});
}

TEST_F(KeyScopes, AFocusedButtonInAScrollViewIsScrolledIntoSight) {
  Node* root = Box("Root", {0, 0}, {400, 1200});
  auto* scope = root->AddComponent<KeyScope>();
  Node* view = Box("View", {0, 0}, {200, 300}, root);
  Node* content = Box("Content", {0, 0}, {200, 1000}, view);
  // Anchored and pivoted at the top middle, so content starts level with the view's top edge and
  // hangs 1000 units down in a window of 300.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Ref<Node>(content);
  for (int i = 0; i < 8; ++i) {
    // Centres lie at 60, 180, 300 and so on below the content's top, each button reaching 50
    // either way. B0 spans 10 to 110, and B6 spans 730 to 830.
    Node* b = Box(("B" + std::to_string(i)).c_str(), {0, -60.0f - 120 * i}, {100, 100}, content);
    b->SetAnchors({0.5f, 1}, {0.5f, 1});
    b->AddComponent<Button>();
  }
  Step();
  // A button is shown only when both its top and bottom edges lie inside the view, give or take
  // half a unit. The 50 is half the button's height.
  auto shown = [&](int i) {
    const Node* b = content->Find("B" + std::to_string(i));
    const Vec2 top = view->InverseTransformPoint(b->TransformPoint({0, 50}));
    const Vec2 bottom = view->InverseTransformPoint(b->TransformPoint({0, -50}));
    const Rect v = view->LocalRect();
    return bottom.y >= v.y - 0.5f && top.y <= v.y + v.height + 0.5f;
  };
  ASSERT_TRUE(shown(0));
  ASSERT_FALSE(shown(6));
  // The first Tab focuses B0, so seven are needed for B6. Its lower edge at 830 asks for a scroll
  // of at least 530, which takes B0 out of the window.
  for (int i = 0; i < 7; ++i) Key(Key::Tab);
  EXPECT_EQ(FocusName(*scope), "B6");
  EXPECT_TRUE(shown(6)) << "scrolled down to it";
  EXPECT_FALSE(shown(0));
  for (int i = 0; i < 6; ++i) Key(Key::Tab, true);
  EXPECT_EQ(FocusName(*scope), "B0");
  EXPECT_TRUE(shown(0)) << "and back up";
}

// An overlay that draws nothing and claims every pointer event; the test shows or hides it through
// shown.
struct StubOverlay : Overlay {
  bool shown = true;
  bool Visible() const override { return shown; }
  void Update(double) override {}
  void Draw(DrawList&, Renderer&, Vec2) override {}
  bool OnPointer(bool, bool, Vec2) override { return true; }
};

// Calls RouteKey directly and runs no frame, so KeysPressed gathers everything that got through
// during the whole test.
TEST_F(KeyScopes, DeviceKeysSkipTheGameUnderAnOverlayAndF11SwitchesFullScreen) {
  // Full screen belongs to the process, so the test presses F11 in pairs to leave it as it was.
  const bool before = Screen::fullScreen();
  Application::RouteKey({Key::F11});
  EXPECT_NE(Screen::fullScreen(), before);
  EXPECT_TRUE(Input::KeysPressed().empty()) << "F11 is the window's";
  Application::RouteKey({Key::F11});
  EXPECT_EQ(Screen::fullScreen(), before);
  StubOverlay ad;
  OverlayStack::Add(&ad);
  Application::RouteKey({Key::Escape});
  Application::RouteKey({Key::Z, false, true});
  EXPECT_TRUE(Input::KeysPressed().empty()) << "nothing reaches a screen under the ad";
  Application::RouteKey({Key::F11});
  EXPECT_NE(Screen::fullScreen(), before) << "full screen still switches";
  Application::RouteKey({Key::F11});
  // Still on the stack but not visible, and so no longer in the way of keys.
  ad.shown = false;
  Application::RouteKey({Key::Escape});
  // Just the last Escape: the keys pressed under the overlay were dropped, not held back until it
  // went.
  EXPECT_EQ(Input::KeysPressed().size(), 1u);
  // The stack was given the address of a local, so it must be taken off before ad goes out of
  // scope.
  OverlayStack::Remove(&ad);
}

}  // namespace
