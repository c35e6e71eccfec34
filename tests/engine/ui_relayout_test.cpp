/*
 * Checks that a change to the interface is laid out by the time it is drawn, and that frames
 * without such a change do no layout work. The fixture builds a small tree of nested layout
 * groups, writes its rectangles out as text, and compares them with what a forced full rebuild
 * gives. Because that rebuild alters the live tree, the state under test has to be captured first.
 * Repeated work is caught by counting how often the outer column arranges its children. The last
 * test uses the same canvas for the tint of buttons and toggles under canvas groups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A column that counts how often it is laid out.
struct CountingColumn : VerticalLayoutGroup {
  // Rises on every pass, even one that moves nothing, so it shows wasted work that the rectangles
  // cannot.
  int arranged = 0;
  void Arrange() override {
    ++arranged;
    VerticalLayoutGroup::Arrange();
  }
};

// A plain white picture; its pixel size is what matters, as an image's preferred size comes from
// it.
std::shared_ptr<Sprite> SpriteOf(int w, int h) { return Sprite::FromImage(ImageData(w, h, Color::White())); }

// A column filling the canvas, holding a toast that fits its label and icon, two boxes and a
// grid of three cells.
class UiRelayout : public UiFixture {
 protected:
  // Also called by hand between table cases, so it assigns every node pointer anew and keeps
  // nothing from an earlier tree.
  void SetUp() override {
    UiFixture::SetUp();
    column = Node::Create("column", canvas);
    // Anchors in opposite corners with no extra size make the column fill the canvas and follow it
    // when the screen size changes.
    column->SetAnchors({0, 0}, {1, 1});
    column->SetSizeDelta({});
    group = column->AddComponent<CountingColumn>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 8;
    group->childAlignment = TextAnchor::UpperLeft;

    toast = Node::Create("toast", column);
    row = toast->AddComponent<HorizontalLayoutGroup>();
    // The row sizes the label and icon to what they prefer, and the fitter below sizes the toast
    // to the row. A longer text therefore widens the toast.
    row->controlChildSize = true;
    row->padding = {12, 12, 6, 6};
    row->spacing = 4;
    row->childAlignment = TextAnchor::MiddleCenter;
    fitter = toast->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    label = Node::Create("label", toast)->AddComponent<Text>();
    label->fontSize = 30;
    // Without wrapping, the preferred width follows the length of the string.
    label->wrap = false;
    label->text = "Hi";
    icon = Node::Create("icon", toast)->AddComponent<Image>();
    icon->sprite = SpriteOf(20, 20);

    a = Box("a", {}, {200, 50}, column);
    b = Box("b", {}, {100, 70}, column);
    grid = Box("grid", {}, {300, 200}, column)->AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 40};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (const char* n : {"c1", "c2", "c3"}) Box(n, {}, {10, 10}, &grid->node());
    // A group may be sized by the one above it, so the tree gets two frames to come to rest before
    // a test starts.
    Frames(2);
  }

  // Every rectangle under the canvas, as its lower-left corner and size in the canvas.
  std::string Rects() const {
    std::string out;
    std::function<void(const Node&)> walk = [&](const Node& n) {
      // An inactive node is left out with everything below it, so hiding one changes the text even
      // if nothing else moves.
      if (!n.ActiveInHierarchy()) return;
      Vec2 min = n.TransformPoint(n.LocalRect().Min()) * Canvas::kUnitsPerWorldUnit;
      Vec2 s = n.Size();
      char line[160];
      // Two decimals hide rounding noise, so a difference under about a hundredth of a unit may
      // not show.
      std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f %.2f\n", n.Name().c_str(), min.x, min.y, s.x, s.y);
      out += line;
      for (auto& c : n.Children()) walk(*c);
    };
    walk(*canvas);
    return out;
  }
  // The layout as a full rebuild from scratch makes it (twice: a pass may size what a pass
  // below it placed).
  std::string Settled() {
    // This lays out the real nodes, not a copy. Take Rects() before calling it, or a missed update
    // is repaired before it can be seen.
    LayoutRebuilder::Rebuild(*canvas);
    LayoutRebuilder::Rebuild(*canvas);
    return Rects();
  }

  // Raw pointers into the current tree. After a case destroys a node, its pointer must not be used
  // until SetUp has run again.
  Node* column = nullptr;
  CountingColumn* group = nullptr;
  Node* toast = nullptr;
  HorizontalLayoutGroup* row = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Text* label = nullptr;
  Image* icon = nullptr;
  Node* a = nullptr;
  Node* b = nullptr;
  GridLayoutGroup* grid = nullptr;
};

}  // namespace

// Each case starts from a fresh tree, makes one change, runs a frame and a draw, and must then
// match a full rebuild. The comparison with the state before guards against a change that has no
// effect and would pass for nothing.
TEST_F(UiRelayout, EveryKindOfChangeIsLaidOutByTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves = true;  // false: the layout puts things back as they were
  } cases[] = {
      {"node size",
       [this] {
         a->SetSizeDelta({260, 90});
       }},
      {"node anchors",
       [this] {
         b->SetAnchors({0, 0}, {0.5f, 0});
       }},
      {"node pivot",
       [this] {
         b->SetPivot({0, 1});
       },
       false},
      {"child deactivated", [this] { a->SetActive(false); }},
      {"child added",
       [this] {
         Box("new", {}, {120, 120}, column);
       }},
      {"child destroyed", [this] { Destroy(a); }},
      {"child moved out", [this] { a->SetParent(canvas); }},
      {"child moved in",
       [this] {
         // Made outside the column first, so that the move between parents is what has to be
         // noticed.
         Box("outside", {}, {90, 30})->SetParent(column, false);
       }},
      {"sibling order", [this] { b->SetAsFirstSibling(); }},
      {"arranged child moved by hand",
       [this] {
         b->SetAnchoredPosition({333, 333});
       },
       false},
      {"text string", [this] { label->text = "A much longer message"; }},
      {"text size", [this] { label->fontSize = 50; }},
      {"text scale for every label", [] { Text::SetSizeScale(1.5f); }},
      {"image sprite of another size", [this] { icon->sprite = SpriteOf(64, 48); }},
      {"image switched on",
       [this] {
         // The new sprite is set and a frame run while the image is off. Switching it on is then
         // the only change left to trigger a layout.
         icon->SetEnabled(false);
         icon->sprite = SpriteOf(64, 48);  // read by no layout while off
         Frames(1);
         icon->SetEnabled(true);
       }},
      {"group spacing", [this] { group->spacing = 30; }},
      {"group padding field", [this] { group->padding.left = 50; }},
      {"group alignment", [this] { group->childAlignment = TextAnchor::UpperRight; }},
      {"group child size control", [this] { group->controlChildSize = true; }},
      {"row leading slots", [this] { row->leadingSlots = 2; }},
      {"grid cell size",
       [this] {
         grid->cellSize = {80, 30};
       }},
      {"grid constraint count", [this] { grid->constraintCount = 2; }},
      {"fitter mode",
       [this] {
         // Sets a width by hand with the horizontal fit off and lets it settle. Turning the fit on
         // again must then bring back the first layout, hence the false below.
         fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
         Frames(1);
         toast->SetSizeDelta({300, 46});
         Frames(3);                                                          // settled at that width
         fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;  // back to its text's width
       },
       false},
      {"fitter disabled then node resized",
       [this] {
         // With the fitter on, the size set here would be overwritten by the preferred one.
         fitter->SetEnabled(false);
         toast->SetSizeDelta({400, 100});
       }},
      {"screen size", [] { Screen::Set(900, 1280); }},
      {"scaler match",
       [this] {
         // The match only matters when the screen's shape differs from the scaler's reference, so
         // the screen is widened and settled before it is changed.
         Screen::Set(900, 1280);
         Frames(1);
         canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
       }},
  };
  RecordingRenderer renderer;
  DrawList list;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case. The framework's own SetUp came before the loop and its TearDown
    // follows, so the calls stay paired. The case lambdas read the members when they run and so
    // see the new nodes.
    TearDown();
    SetUp();
    const std::string before = Rects();
    // The copy in before was taken ahead of the rebuild, so this shows that the frames alone
    // reached the final layout.
    ASSERT_EQ(before, Settled()) << "the fixture settles in its first frames";
    c.change();
    // What the next drawn frame shows: the late update, then the draw's check (which settles
    // a group sized by the group above it, as Settled's second pass does).
    Frames(1);
    CanvasRenderer::Build(*world, renderer, list);
    const std::string shown = Rects();
    if (c.moves) {
      EXPECT_NE(shown, before) << "the change moves something";
    } else {
      EXPECT_EQ(shown, before);
    }
    // Has to come last, since Settled rebuilds the tree that shown describes.
    EXPECT_EQ(shown, Settled());
  }
}

// The reverse of the test above: writes that no layout reads, or that repeat a value already set,
// must not cause a pass.
TEST_F(UiRelayout, NothingIsLaidOutAgainWhileNothingLayoutReadsChanges) {
  Frames(2);
  // Both counters are compared as differences from here, because building the fixture has already
  // raised them.
  const int settled = group->arranged;
  const uint64_t rebuilds = LayoutRebuilder::CanvasRebuilds();
  // Changes no layout reads, and writes of the values already there.
  Node* loose = Box("loose", {0, 0}, {50, 50});
  Frames(1);
  const int afterAdd = group->arranged;
  EXPECT_EQ(afterAdd, settled + 1) << "a new node elsewhere still rebuilds once";
  for (int i = 0; i < 10; ++i) {
    loose->SetAnchoredPosition({static_cast<float>(i), 0});  // a tween on a free node
    loose->SetLocalScale({1 + i * 0.01f, 1, 1});
    // The column places this child, but its rotation plays no part in the layout.
    a->SetLocalRotation(static_cast<float>(i));
    label->color = Color(1, 0, 0, 1);
    // Assigns an equal string held in a new object, so the values have to be compared for the
    // write to go unnoticed.
    label->text = std::string("Hi");
    group->spacing = 8;
    a->SetSizeDelta({200, 50});
    column->SetActive(true);
    Frames(1);
  }
  EXPECT_EQ(group->arranged, afterAdd);
  // Drawing lays out only what changed since the late update.
  RecordingRenderer renderer;
  DrawList list;
  CanvasRenderer::Build(*world, renderer, list);
  EXPECT_EQ(group->arranged, afterAdd);
  // The single rebuild came from adding the loose node; ten frames of writes and a draw added
  // none.
  EXPECT_EQ(LayoutRebuilder::CanvasRebuilds(), rebuilds + 1);

  label->text = "Changed after the late update";
  CanvasRenderer::Build(*world, renderer, list);
  EXPECT_GT(group->arranged, afterAdd) << "a change made after the late update is laid out before it is drawn";
  EXPECT_EQ(Rects(), Settled());
  // Read after Settled, whose forced rebuilds raise the count as well.
  const int changed = group->arranged;
  Frames(3);
  EXPECT_LE(group->arranged, changed + 1) << "one settling pass at most, then none";
  const int rest = group->arranged;
  Frames(5);
  CanvasRenderer::Build(*world, renderer, list);
  EXPECT_EQ(group->arranged, rest);
}

TEST_F(UiRelayout, DrawingAtAnotherScreenSizeLaysOutForIt) {
  // An off-screen render (a photo, a screenshot) sets the screen size just before it draws.
  RecordingRenderer renderer;
  DrawList list;
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // Matches by width alone, so doubling the screen's width doubles the scale and halves the canvas
  // height.
  scaler->matchWidthOrHeight = 0;
  Frames(1);
  auto bottomOfA = [&] { return a->TransformPoint(a->LocalRect().Min()).y * Canvas::kUnitsPerWorldUnit; };
  // 20 + 46 + 8 + 50 = 124 from the canvas top to the lower edge of a.
  const float belowTop = 20 + 46 + 8 + 50;  // padding, the toast, spacing and a itself
  // The canvas is centred on the origin and 1280 high, so its top is at 640 and the edge at 640 -
  // 124 = 516.
  EXPECT_NEAR(bottomOfA(), 640 - belowTop, 1e-3f);
  Screen::Set(1440, 1280);  // twice as wide: the canvas keeps its width and loses half its height
  // No frame runs after the size change, so the draw itself has to notice it.
  CanvasRenderer::Build(*world, renderer, list);
  // 1280 pixels at twice the scale are 640 units, which puts the top at 320 and the edge of a at
  // 196.
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->CanvasSize().y, 640, 1e-3f);
  EXPECT_NEAR(bottomOfA(), 320 - belowTop, 1e-3f);
  EXPECT_EQ(Rects(), Settled());
  // Going back must be noticed too, or the layout of the off-screen render would stay on the real
  // screen.
  Screen::Set(720, 1280);
  CanvasRenderer::Build(*world, renderer, list);
  EXPECT_NEAR(bottomOfA(), 640 - belowTop, 1e-3f);
  EXPECT_EQ(Rects(), Settled());
}

// The steps build on each other in one tree, so their order matters: each expectation depends on
// the groups left by the steps before it.
TEST_F(UiRelayout, ButtonTintFollowsInteractableAndTheGroupsAbove) {
  Node* panel = Node::Create("panel", canvas);
  auto* panelGroup = panel->AddComponent<CanvasGroup>();
  Node* other = Node::Create("other", canvas);
  auto* otherGroup = other->AddComponent<CanvasGroup>();
  // Closed from the start but without effect until the panel is moved beneath it.
  otherGroup->interactable = false;
  Node* face = Box("face", {}, {100, 40}, panel);
  auto* button = face->AddComponent<Button>();
  Node* checkFace = Box("check", {0, 100}, {40, 40}, panel);
  auto* toggle = checkFace->AddComponent<Toggle>();
  Image* img = face->GetComponent<Image>();
  Image* checkImg = checkFace->GetComponent<Image>();
  // Taken from the button itself, so the test holds whatever its default colours are.
  const Color normal = Color::White(), disabled = button->disabledColor, pressed = button->pressedColor;
  // The toggle shares the panel's groups; its own flag stays on and it is never pressed.
  struct Step {
    const char* what;
    std::function<void()> change;
    // The tints expected one frame after the change.
    Color button, toggle;
  } steps[] = {
      {"starts normal", [] {}, normal, normal},
      {"button not interactable", [&] { button->interactable = false; }, disabled, normal},
      {"interactable again", [&] { button->interactable = true; }, normal, normal},
      {"group above not interactable", [&] { panelGroup->interactable = false; }, disabled, disabled},
      {"that group switched off", [&] { panelGroup->SetEnabled(false); }, normal, normal},
      {"and on", [&] { panelGroup->SetEnabled(true); }, disabled, disabled},
      {"group interactable", [&] { panelGroup->interactable = true; }, normal, normal},
      {"moved under a closed group", [&] { panel->SetParent(other, false); }, disabled, disabled},
      {"that group destroyed", [&] { DestroyImmediate(otherGroup); }, normal, normal},
      {"a closed group added above", [&] { canvas->AddComponent<CanvasGroup>()->interactable = false; }, disabled,
       disabled},
      {"it is removed", [&] { DestroyImmediate(canvas->GetComponent<CanvasGroup>()); }, normal, normal},
      {"pressed",
       [&] {
         // Hits the middle of the face; the toggle sits 100 units higher and must keep its normal
         // tint.
         Press({0, 0});
       },
       pressed, normal},
      {"released",
       [&] {
         Release({0, 0});
       },
       normal, normal},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    Frames(1);
    EXPECT_EQ(img->stateTint, s.button);
    EXPECT_EQ(checkImg->stateTint, s.toggle);
  }
  // The press and release on the button never reached the toggle, so it has not been switched.
  EXPECT_FALSE(toggle->IsOn());
}
