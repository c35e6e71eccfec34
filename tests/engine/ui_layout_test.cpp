/*
 * Checks layout groups, the content fitter, the scroll view and the canvas scaler against
 * positions worked out by hand. The layout tests build a small tree on the fixture's canvas, set
 * the properties, ask for a rebuild and then read the rectangles, since a changed property is not
 * expected to show before that. The scroll test drives its view with frames and pointer moves
 * instead. Coordinates have y pointing up, and children are compared by their lower-left corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class UiLayout : public UiFixture {};

// The child's rectangle in its parent's space: lower-left corner.
Vec2 MinOf(const Node& n) { return n.LocalPosition().xy() - n.Size() * n.Pivot(); }

// Allows for rounding of a thousandth of a unit and names the node on failure. A 50 x 20 child
// with a centred pivot at (-165, 60) has its corner at (-190, 50).
void ExpectMin(const Node& n, Vec2 want) {
  Vec2 got = MinOf(n);
  EXPECT_NEAR(got.x, want.x, 1e-3f) << n.Name();
  EXPECT_NEAR(got.y, want.y, 1e-3f) << n.Name();
}

}  // namespace

TEST_F(UiLayout, HorizontalAndVerticalPlaceByPaddingSpacingAndAlignment) {
  // Parent -200..200 x -100..100; padded area x -190..180, y -60..70.
  struct Case {
    TextAnchor align;
    bool vertical;
    Vec2 first, second;
  } cases[] = {
      {TextAnchor::UpperLeft, false, {-190, 50}, {-135, 40}},
      {TextAnchor::MiddleCenter, false, {-62.5f, -5}, {-7.5f, -10}},
      {TextAnchor::LowerRight, false, {65, -60}, {120, -60}},
      {TextAnchor::UpperLeft, true, {-190, 50}, {-190, 15}},
      {TextAnchor::LowerRight, true, {130, -25}, {120, -60}},
  };
  // Worked for the centred row: 50 + 5 + 60 = 115 units in an area of 370 leave 255, half on each
  // side, so the first child starts at -190 + 127.5 = -62.5. The area's middle is y = 5, which
  // puts the corners at 5 - 10 and 5 - 15. In the lower-right column the second child stands on
  // -60 and the first at -60 + 30 + 5 = -25.
  for (auto& c : cases) {
    Node* row = Node::Create("row", canvas);
    row->SetSizeDelta({400, 200});
    // The vertical group converts to a pointer to the horizontal one, so the settings below serve
    // both.
    HorizontalLayoutGroup* g =
        c.vertical ? row->AddComponent<VerticalLayoutGroup>() : row->AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom. The four values differ, so swapping two of them would move the
    // children.
    g->padding = {10, 20, 30, 40};
    g->spacing = 5;
    g->childAlignment = c.align;
    Node* a = Box("a", {}, {50, 20}, row);
    Node* b = Box("b", {}, {60, 30}, row);
    Box("hidden", {}, {500, 500}, row)->SetActive(false);  // inactive children take no place
    LayoutRebuilder::Rebuild(*row);
    SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.align) << " vertical " << c.vertical);
    ExpectMin(*a, c.first);
    ExpectMin(*b, c.second);
    // Removed at once, so the next case starts with an empty canvas.
    DestroyImmediate(row);
  }
}

TEST_F(UiLayout, GridCellsFollowCellSizeSpacingPaddingAndConstraint) {
  struct Case {
    GridLayoutGroup::Constraint constraint;
    int count;
    TextAnchor align;
    Vec2 first, second, fifth;
    Vec2 preferred;
  } cases[] = {
      // 380 units of width fit three 100-unit cells 10 apart.
      {GridLayoutGroup::Constraint::Flexible, 0, TextAnchor::UpperLeft, {-190, 90}, {-80, 90}, {-80, 35}, {340, 125}},
      {GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       TextAnchor::MiddleCenter,
       {-105, 30},
       {5, 30},
       {-105, -80},
       {230, 180}},
  };
  // Worked for the flexible grid: three cells need 3 * 100 + 2 * 10 = 320 of the 380 units, and a
  // fourth would need 430. The fifth cell is then second in the second row, at y = 90 - 55 = 35,
  // and the preferred size is 320 + 20 by 105 + 20. With two columns the block is 210 x 160 and
  // centred, so it starts at x = -105 with its top at 80.
  for (auto& c : cases) {
    Node* grid = Node::Create("grid", canvas);
    grid->SetSizeDelta({400, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->padding = {10, 10, 10, 10};
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->childAlignment = c.align;
    std::vector<Node*> cells;
    // Made 7 x 7 on purpose: the size check below passes only if the grid overwrites the child's
    // own size.
    for (int i = 0; i < 5; ++i) cells.push_back(Box("cell", {}, {7, 7}, grid));
    LayoutRebuilder::Rebuild(*grid);
    ExpectMin(*cells[0], c.first);
    ExpectMin(*cells[1], c.second);
    ExpectMin(*cells[4], c.fifth);
    EXPECT_EQ(cells[3]->Size(), (Vec2{100, 50}));
    EXPECT_EQ(g->PreferredSize(), c.preferred);
    DestroyImmediate(grid);
  }
}

TEST_F(UiLayout, FitterGrowsWithItsText) {
  Node* toast = Node::Create("toast", canvas);
  auto* row = toast->AddComponent<HorizontalLayoutGroup>();
  row->padding = {20, 20, 10, 10};
  // Lets the group give the label its preferred size; the fitter then sizes the toast to the label
  // plus padding, 40 across and 20 down.
  row->controlChildSize = true;
  row->childAlignment = TextAnchor::MiddleCenter;
  auto* fitter = toast->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Node* label = Node::Create("label", toast);
  auto* text = label->AddComponent<Text>();
  text->fontSize = 36;
  // Without wrapping a longer text grows sideways only, which is what the height check relies on.
  text->wrap = false;
  text->text = "Hi";
  LayoutRebuilder::ForceRebuildLayoutImmediate(toast);
  Vec2 small = toast->Size();
  ASSERT_GT(small.x, 40);
  EXPECT_NEAR(small.x, text->PreferredSize().x + 40, 1e-3f);
  EXPECT_NEAR(small.y, text->PreferredSize().y + 20, 1e-3f);
  text->text = "Save Successfully";
  // The new text needs another rebuild before the toast's size is read again.
  LayoutRebuilder::ForceRebuildLayoutImmediate(toast);
  EXPECT_GT(toast->Size().x, small.x * 3);
  EXPECT_NEAR(toast->Size().y, small.y, 1e-3f);  // one line either way
  EXPECT_NEAR(label->Size().x, toast->Size().x - 40, 1e-3f);
  EXPECT_NEAR(label->LocalPosition().x, 0, 1e-3f);  // centred
}

TEST_F(UiLayout, ScrollViewNormalisedPositionDragInertiaAndClamping) {
  Node* view = Box("view", {0, 0}, {400, 400});
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  Node* content = Node::Create("content", view);
  // Anchored and pivoted at the top, so the anchored y is the distance scrolled down: 0 at the
  // top, and 1000 - 400 = 600 at the bottom.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({400, 1000});
  scroll->content = content;
  std::vector<Vec2> changes;
  scroll->onValueChanged.Add([&](Vec2 p) { changes.push_back(p); });
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);  // bottom edges meet
  Frames(1);
  // Exactly one report: the first frame, with the content at rest, sent none.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].y, 0);
  // Back to the top, so the drag below starts from an anchored y of 0.
  scroll->SetVerticalNormalizedPosition(1);

  // A finger moving up 100 pixels pulls the content up by 100 units (scale 1).
  Press({0, 0});
  MoveTo({0, 20});
  MoveTo({0, 100});
  // 100 and not 80: the distance counts from the press, not from the first move.
  EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);  // follows the finger from the press
  Release({0, 100});
  Frames(30);
  EXPECT_GT(content->AnchoredPosition().y, 100);  // glides on after release
  // Pulled far down past the top: clamped.
  Press({0, 0});
  MoveTo({0, -20});
  // 900 units is more than the whole 600 of travel, so wherever the glide left the content, this
  // pull would carry it past the top.
  MoveTo({0, -900});
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  Release({0, -900});

  Node* other = Node::Create("other", view);
  other->SetAnchors({0.5f, 1}, {0.5f, 1});
  other->SetPivot({0.5f, 1});
  other->SetSizeDelta({400, 300});  // shorter than the view: pinned to the top
  scroll->SetContent(other);
  Frames(1);
  // With nothing hidden there is no range to divide by, and the position reads as 1, the top.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  EXPECT_NEAR(other->AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(UiLayout, ScalerMatchFollowsTheScreensAspect) {
  struct Case {
    float w, h;
    float match;
    float scale;
  } cases[] = {
      {1000, 2000, 0, 1000.0f / 720},  // twice as high as wide: width
      {1200, 1920, 1, 1.5f},           // 1.6: height
      {1080, 1920, 0, 1.5f},           // about 1.78: width
      {720, 1224, 1, 1224.0f / 1280},  // exactly 1.7: height
  };
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  // The scales follow from a reference of 720 x 1280: matching the width gives w / 720, matching
  // the height h / 1280. At 1080 x 1920 both give 1.5, so there the `match` check alone tells them
  // apart. A ratio of exactly 1.7 still goes to the height.
  for (auto& c : cases) {
    scaler->matchWidthOrHeight = CanvasScaler::MatchForScreen({c.w, c.h});
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << " x " << c.h;
    EXPECT_NEAR(scaler->ScaleFactor({c.w, c.h}), c.scale, 1e-4f);
  }
  Screen::Set(1000, 2000);
  scaler->matchWidthOrHeight = CanvasScaler::MatchForScreen({1000, 2000});
  // Called directly because no frame runs here. The width is matched, so the canvas is 720 wide
  // and 2000 / (1000 / 720) = 1440 high.
  canvas->GetComponent<Canvas>()->Layout();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->CanvasSize().x, 720, 1e-3f);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->CanvasSize().y, 1440, 1e-3f);
}
