#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "game/gameplay/GameController.h"
#include "support/game/HomeSupport.h"

using namespace engine;
using namespace home_test;

namespace {

class Carousel : public HomeTest {
 protected:
  bool Shown(const char* arrow) const { return game.Find(kHome + "Content/Stage/" + arrow)->ActiveSelf(); }
  static std::vector<int> Around(int selected, int last) {
    std::vector<int> out;
    for (int i = std::max(0, selected - 2); i <= std::min(last, selected + 2); ++i) out.push_back(i);
    return out;
  }
};

TEST_F(Carousel, OneEntryPerFinishedDollThePlayedOneAndTheSilhouette) {
  Home* home = Open({.completed = 2, .current = 2, .startCount = 2});
  ASSERT_TRUE(home);
  ASSERT_EQ(home->_listDoll.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    DollSelection* e = home->_listDoll[static_cast<size_t>(i)].Get();
    SCOPED_TRACE(i);
    EXPECT_EQ(e->_dollIndex, i);
    EXPECT_EQ(e->_txtLevelDoll->text, "Level " + std::to_string(i + 1));
    EXPECT_EQ(e->IsBlackDoll(), i == 3);
    EXPECT_EQ(e->_blackDoll->ActiveSelf(), i == 3);
    EXPECT_EQ(e->Doll() != nullptr, i != 3) << "the silhouette never has a figure";
    EXPECT_FLOAT_EQ(e->node().LocalScale().x, i == 2 ? 1.0f : 0.8f);
  }
  EXPECT_EQ(home->_dollSelectionContent->CurrentPage(), 3);
  EXPECT_TRUE(Shown("PrevArrow"));
  EXPECT_TRUE(Shown("NextArrow"));
  Shot("home_several_dolls.png");
}

// Ten entries with doll 5 selected: only the selection and two on each side carry figures,
// however far the row pages, and the arrows vanish at the two ends.
TEST_F(Carousel, FiguresFollowTheSelectionAndTheArrowsStopAtTheEnds) {
  const int c = 8;  // entries 0 to 9, the last the silhouette
  Home* home = Open({.completed = c, .current = 5, .startCount = c});
  ASSERT_TRUE(home);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  EXPECT_EQ(FigureIndices(*home), (std::vector<int>{3, 4, 5, 6, 7}));
  struct Step {
    const char* arrow;
    int taps;
    int page;
  } steps[] = {{"NextArrow", 1, 7}, {"NextArrow", 3, 10}, {"PrevArrow", 9, 1}};
  for (auto& s : steps) {
    for (int i = 0; i < s.taps; ++i) {
      Node* arrow = game.Find(kHome + "Content/Stage/" + s.arrow);
      ASSERT_TRUE(arrow->ActiveSelf()) << s.arrow << " before page " << s.page;
      game.Tap(kHome + "Content/Stage/" + s.arrow);
      game.AdvanceSeconds(0.35);
      EXPECT_EQ(FigureIndices(*home), Around(home->_tempCurrentDollIndex, c));
    }
    EXPECT_EQ(row->CurrentPage(), s.page);
    EXPECT_EQ(home->_tempCurrentDollIndex, s.page - 1);
    EXPECT_NEAR(row->node().LocalPosition().x, -(s.page - 1) * 360.0f, 0.01f);
    EXPECT_EQ(Shown("PrevArrow"), s.page > 1);
    EXPECT_EQ(Shown("NextArrow"), s.page < c + 2);
  }
  // Paging past either end does nothing.
  row->OnClickPrevHome();
  EXPECT_EQ(row->CurrentPage(), 1);
  EXPECT_EQ(row->RunningMoves(), 0);
}

// Quick arrow taps overlap their moves; the row still rests on the last target.
TEST_F(Carousel, OverlappingMovesEndOnTheLastPage) {
  Home* home = Open({.completed = 4, .current = 0, .startCount = 4});
  ASSERT_TRUE(home);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  for (int i = 0; i < 3; ++i) {
    row->OnClickNextHome();
    game.AdvanceFrames(3);
  }
  EXPECT_GT(row->RunningMoves(), 1);
  game.AdvanceSeconds(0.4);
  EXPECT_EQ(row->RunningMoves(), 0);
  EXPECT_FLOAT_EQ(row->node().LocalPosition().x, -3 * 360.0f);
}

TEST(CarouselLayout, EntriesSitHalfACanvasApart) {
  struct Case {
    int width, height;
    float canvas, padding, spacing;
  } cases[] = {{450, 800, 720, 185, 10}, {540, 640, 1080, 365, 190}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.canvas);
    GameHarness game({.width = c.width, .height = c.height});
    ASSERT_TRUE(game.Start());
    Home* home = OpenHome(game, {.completed = 2, .current = 2, .startCount = 2});
    ASSERT_TRUE(home);
    ASSERT_FLOAT_EQ(DataController::Instance()->GetCanvasSize().x, c.canvas);
    auto* layout = home->_dollSelectionContent->GetComponent<HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->padding.left, c.padding);
    EXPECT_FLOAT_EQ(layout->padding.right, c.padding);
    EXPECT_FLOAT_EQ(layout->spacing, c.spacing);
    DollSelectionContent* row = home->_dollSelectionContent.Get();
    EXPECT_FLOAT_EQ(row->_moveSize, c.canvas / 2);
    EXPECT_FLOAT_EQ(row->node().LocalPosition().x, -c.canvas) << "page 3";
    // The selected entry sits in the middle of the screen.
    Vec2 centre = game.ScreenPointOf(home->_listDoll[2]->node());
    EXPECT_NEAR(centre.x, c.width / 2.0f, 1);
  }
}

// A doll not yet started wears the face it arrives with; the first doll keeps the dirty dress of
// its face wash until it is changed.
TEST_F(Carousel, FiguresShowTheDirtOfDollsNotYetCleaned) {
  Home* home = Open({.completed = 3, .current = 2, .startCount = 2, .dirtyDress = true});
  ASSERT_TRUE(home);
  for (int i = 0; i <= 3; ++i) {
    DollController* doll = home->_listDoll[static_cast<size_t>(i)]->Doll();
    ASSERT_TRUE(doll) << i;
    EXPECT_EQ(doll->DirtySkin() == "dirty/dirty_uglyface", i == 3) << i;
    EXPECT_EQ(doll->SlotSkin(Configs::ITEM_TYPE::DRESS).find("dressdirty") != std::string::npos, i == 0) << i;
  }
}

// A tap on a neighbour plays it straight away, without paging; a tap on the silhouette beside
// the selection does nothing.
TEST_F(Carousel, ATapOnASideEntryPlaysItWithoutPaging) {
  Home* home = Open({.completed = 2, .current = 2, .startCount = 2});
  ASSERT_TRUE(home);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  ASSERT_TRUE(Tap("Content/Stage/Row/Entry3"));
  EXPECT_FALSE(home->IsClickedPlay());
  EXPECT_EQ(home->_tempCurrentDollIndex, 2);
  ASSERT_TRUE(Tap("Content/Stage/Row/Entry1"));
  EXPECT_TRUE(home->IsClickedPlay());
  EXPECT_EQ(home->_tempCurrentDollIndex, 1);
  EXPECT_EQ(row->CurrentPage(), 3);
  game.AdvanceSeconds(1.1);
  EXPECT_FALSE(UIManager::Instance()->Home());
  EXPECT_EQ(UserData::CurrentDollIndex(), 1);
}

// Dragging the row pages like an arrow once the finger has moved more than half an entry
// (175 canvas units); a shorter drag, or one past an end, springs back.
TEST_F(Carousel, ADragOfMoreThanHalfAnEntryPages) {
  Home* home = Open({.completed = 3, .current = 1, .startCount = 3});
  ASSERT_TRUE(home);
  DollSelectionContent* row = home->_dollSelectionContent.Get();
  const float px = 0.625f;  // screen pixels per canvas unit at 450 x 800
  struct Case {
    float canvasDx;
    int page;
  } cases[] = {{-200, 3}, {-150, 3}, {200, 2}, {200, 1}, {190, 1}, {-176, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.canvasDx);
    Vec2 from = game.ScreenPointOf(home->_listDoll[static_cast<size_t>(home->_tempCurrentDollIndex)]->node());
    game.Drag(from, from + Vec2{c.canvasDx * px, 0});
    EXPECT_FALSE(home->IsClickedPlay()) << "a drag is not a tap";
    game.AdvanceSeconds(0.4);
    EXPECT_EQ(row->CurrentPage(), c.page);
    EXPECT_EQ(home->_tempCurrentDollIndex, c.page - 1);
    EXPECT_NEAR(row->node().LocalPosition().x, -(c.page - 1) * 360.0f, 0.01f);
    EXPECT_EQ(FigureIndices(*home), Around(c.page - 1, 3));
  }
}

}  // namespace

namespace {

size_t NodesUnder(const Node& node) {
  size_t n = 1;
  for (auto& child : node.Children()) n += NodesUnder(*child);
  return n;
}

}  // namespace

// The row keeps nodes for the entries near the selection only, so what it holds does not grow
// with the dolls: the same at 20, 2,000 and the most the stored counts keep, and after paging.
TEST(CarouselWindow, TheRowsNodeCountStaysBoundedAsDollsGrow) {
  std::vector<size_t> counts;
  for (int finished : {20, 2000, UserData::kMaxDollIndex}) {
    SCOPED_TRACE(finished);
    GameHarness game;
    ASSERT_TRUE(game.Start());
    Home* home = OpenHomeWithFinished(game, finished);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->_listDoll.size(), static_cast<size_t>(finished + 2)) << "an entry per doll all the same";
    Node& row = home->_dollSelectionContent->node();
    EXPECT_EQ(row.Children().size(), static_cast<size_t>(Home::kEntryReach + 2)) << "the selection is next to the end";
    // Far back along the row the window is full on both sides.
    for (int i = 0; i < 6; ++i) {
      home->_dollSelectionContent->OnClickPrevHome();
      game.AdvanceSeconds(0.35);
    }
    EXPECT_EQ(row.Children().size(), static_cast<size_t>(2 * Home::kEntryReach + 1));
    EXPECT_FALSE(home->_listDoll[static_cast<size_t>(finished + 1)]) << "the silhouette's entry is far off now";
    EXPECT_EQ(FigureIndices(*home),
              (std::vector<int>{finished - 8, finished - 7, finished - 6, finished - 5, finished - 4}));
    counts.push_back(NodesUnder(row));
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(counts[0], counts[2]);
}

// 2,000 finished dolls used to mean 2,000 level labels in one frame, more than the text cache
// holds: its evictions freed textures the frame was still to draw. The same at the most a stored
// count keeps and at the benches' 100,000 (a ceiling lifted in memory): drawn still and mid-page,
// the row holding only its window.
TEST(CarouselWindow, HomeWithManyFinishedDollsDraws) {
  for (int finished : {2000, UserData::kMaxDollIndex, 100000}) {
    SCOPED_TRACE(finished);
    const std::string shot = "home_" + std::to_string(finished) + "_dolls";
    UserData::ScopedDollIndexCeiling lift(std::max(finished, UserData::kMaxDollIndex));
    GameHarness game;
    ASSERT_TRUE(game.Start());
    Home* home = OpenHomeWithFinished(game, finished);
    ASSERT_TRUE(home);
    ASSERT_EQ(home->_listDoll.size(), static_cast<size_t>(finished + 2));
    ASSERT_TRUE(game.Screenshot(game.ArtifactPath(shot + ".png")));
    home->_dollSelectionContent->OnClickPrevHome();
    game.AdvanceFrames(6);  // mid-move: the entry coming in is drawn
    ASSERT_TRUE(game.Screenshot(game.ArtifactPath(shot + "_paging.png")));
    EXPECT_LE(TextCache::Instance().Size(), TextCache::kCapacity);
    EXPECT_LE(home->_dollSelectionContent->node().Children().size(), static_cast<size_t>(2 * Home::kEntryReach + 1));
    const auto& entry = home->_listDoll[static_cast<size_t>(finished - 1)];
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->_txtLevelDoll->text, "Level " + std::to_string(finished));
  }
}
