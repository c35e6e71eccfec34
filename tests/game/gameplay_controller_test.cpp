// Gameplay set-up and item choice: start events, where a resumed doll starts, the dress rules of a
// tap, the worn mark, the grid rule.
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "support/StorageSupport.h"
#include "support/game/GameplaySupport.h"

using namespace gameplay_test;
using namespace engine;
using T = Configs::ITEM_TYPE;

namespace {

// Builds the real screen, puts a chosen outfit, doll and step into the stored user data, starts
// gameplay there, and checks what the controller wrote back to the stored data, the tiles and the
// doll. Build has to come before the tests touch the screen or its data, and the stored outfit is
// set before StartAt where the starting step depends on it. Table-driven cases share one running
// scene, so state carries from one case to the next unless it is reset. The column rule is checked
// alone, without a scene.
class ControllerTest : public GameplayTest {};

// The screen and the scenes it includes bind by path from their own roots: a path that names no
// node is a reference lost without a crash, so look for the warnings and the references.
TEST_F(ControllerTest, TheScreenTemplateBindsEveryReferenceItNames) {
  // Has to exist before Build, because the warnings about unbound paths are logged while the
  // screen is being built.
  storage_test::LogCapture log;
  Build();
  for (const std::string& line : log.At(LogLevel::Warning))
    EXPECT_EQ(line.find("template \""), std::string::npos) << line;
  ASSERT_TRUE(game->_doll && game->_princeDrama && game->_dollHolder);
  EXPECT_EQ(game->_doll->GetNode()->Parent(), game->_dollHolder.Get());
  // Steps count from zero and EARRING is the last one with a blink point, hence the plus one.
  ASSERT_EQ(game->_doll->_listPos.size(), static_cast<size_t>(P::EARRING) + 1) << "a blink point per dressing step";
  for (auto& point : game->_doll->_listPos) EXPECT_TRUE(point && point->IsChildOf(game->_doll->GetNode()));
  PrinceDrama& drama = *game->_princeDrama;
  ASSERT_TRUE(drama._cottonPad && drama._washPoint && drama._boxChat && drama._prince && drama._cleanSparkle);
  // The pad's own references must lead to the same objects the drama holds, not to others of the
  // same kind.
  EXPECT_EQ(drama._cottonPad->_princeDrama.Get(), &drama);
  EXPECT_EQ(drama._cottonPad->_washPoint.Get(), drama._washPoint.Get());
}

TEST_F(ControllerTest, StartEventsFollowTheDollAndItsCounters) {
  struct Case {
    int doll, startCount, completed;
    std::vector<std::string> events;
    bool faceWash;
  } cases[] = {
      {0, 0, 1, {"replay_doll_0"}, false},
      {0, 0, 0, {}, false},
      {5, 4, 0, {"start_level_6", "start_doll_5"}, false},
      {150, 149, 0, {}, false},
      {0, -1, 0, {"start_level_1", "start_doll_0"}, true},  // last: the scene keeps running
  };
  Build();
  // Start events come only when the start count lags behind the doll: doll 5 with count 4 reports
  // level 6 and doll 5, while doll 0 with count 0 reports nothing. Doll 150 with count 149 still
  // moves its count to 150, but without events.
  for (const Case& c : cases) {
    // Events pile up over the whole test, so each case compares only those added after this point.
    const size_t before = Events().size();
    UserData::SetIsSkipHome(c.faceWash);
    UserData::SetCurrentDollIndex(c.doll);
    UserData::SetDollStartCount(c.startCount);
    UserData::SetDollCompletedCount(c.completed);
    const int drama = game->_princeDrama->SetUpCount();
    // Cleared so that a true value afterwards can only come from this set-up.
    game->IsIngame = false;
    game->SetUpGamePlay();
    std::vector<std::string> events = Events();
    events.erase(events.begin(), events.begin() + static_cast<long>(before));
    EXPECT_EQ(events, c.events) << "doll " << c.doll;
    EXPECT_EQ(game->_princeDrama->SetUpCount() - drama, c.faceWash ? 1 : 0) << "doll " << c.doll;
    EXPECT_EQ(UserData::DollStartCount(), std::max(c.doll, c.startCount));
    // The face wash comes first: no item panel, and the screen is not in use until it ends.
    EXPECT_EQ(game->IsItemsFrameShown(), !c.faceWash) << "doll " << c.doll;
    EXPECT_EQ(game->IsIngame, !c.faceWash) << "doll " << c.doll;
    EXPECT_EQ(game->_princeDrama->node().ActiveSelf(), c.faceWash) << "doll " << c.doll;
    StepSeconds(0.5);
  }
}

TEST_F(ControllerTest, ResumedDollsStartWhereTheirOutfitAllows) {
  Build();
  // An outfit string holds two characters per slot; hair sits at positions 2 and 3, so the edit
  // below changes that slot alone.
  const std::string designer = data->GetDefaultSkin(data->FakeData(0).DefaultDollId);
  std::string changed = designer;
  ASSERT_GE(changed.size(), 4u);
  changed[2] = '0';  // another hair (a replace() here trips a false -Wstringop-overflow at -O3)
  changed[3] = '5';
  struct Case {
    P stored;
    bool savedChanged;
    P expected;
    int maxProgress;
  } cases[] = {
      {P::CAMERA, true, P::BACK_GROUND, int(P::CAMERA)},
      {P::CAMERA, false, P::BACK_GROUND, int(P::BACK_GROUND)},
      {P::SHOES, false, P::EYES, -1},
      {P::HAIR, true, P::HAIR, int(P::CAMERA)},
  };
  // An untouched outfit counts as not begun at SHOES, so that doll restarts at EYES with no
  // progress (-1). A changed one stays at HAIR and may go as far as CAMERA. A doll stored at
  // CAMERA steps back to BACK_GROUND in both cases.
  for (const Case& c : cases) {
    // The saved doll and the current outfit get the same string, so the two records agree when the
    // step is chosen.
    data->SaveDollData(CurrentDollData{c.savedChanged ? changed : designer, data->FakeData(0).DefaultDollId}, 0);
    UserData::SetCurrentDollSkinData(c.savedChanged ? changed : designer);
    StartAt(c.stored, 0, true);
    EXPECT_EQ(UserData::CurrentProgress(), c.expected) << int(c.stored);
    EXPECT_EQ(game->MaxProgressIndex(), c.maxProgress) << int(c.stored);
  }
}

TEST_F(ControllerTest, TappingTheWornItemOnlyShowsNextAndCleansTheDirtyDress) {
  Build();
  StartAt(P::DRESS_TOP);
  UserData::SetIsWearDirtyDress(true);
  const std::string worn = DataController::GetCurrentSkinName(P::DRESS_TOP);
  Item* tile = Tile(worn);
  ASSERT_NE(tile, nullptr) << worn;
  EXPECT_TRUE(tile->IsMarked());
  EXPECT_FALSE(tile->IsReward());
  EXPECT_FALSE(tile->IsDailyReward());
  const std::string outfit = UserData::CurrentDollSkinData();
  // A blink would add a child node to the doll, so an equal count after the tap shows that none
  // was played.
  const int effects = game->_doll->node().ChildCount();
  // Hidden first, so that the tap itself has to bring it back.
  game->_nextBtn->ShowButton(false);
  tile->OnClickItem();
  EXPECT_TRUE(game->_nextBtn->IsShow());
  EXPECT_FALSE(UserData::IsWearDirtyDress());
  EXPECT_EQ(UserData::CurrentDollSkinData(), outfit);
  EXPECT_EQ(game->_doll->node().ChildCount(), effects) << "no blink";
}

TEST_F(ControllerTest, ACoatOverADressTakesTheDressOff) {
  Build();
  int dressed = -1;
  for (size_t i = 0; i < data->GetDefaultData().ListDefaultDollData.size(); ++i) {
    // Positions 6 and 7 are the dress slot, and "00" there means no dress. The last doll that
    // matches is used.
    if (data->GetDefaultData().ListDefaultDollData[i].DefaultSkin.substr(6, 2) != "00") dressed = static_cast<int>(i);
  }
  ASSERT_GE(dressed, 0) << "a designer doll in a dress";
  // The doll's id and the worn outfit are switched together, so the catalogue and the clothes
  // belong to the same designer doll.
  data->_currentData.ListCurrentDollData[0].DefaultDollId = dressed;
  UserData::SetCurrentDollSkinData(data->GetDefaultSkin(dressed));
  StartAt(P::COAT);
  ASSERT_TRUE(game->_doll->IsWearDress());
  const auto coats = DataController::ConvertProgressToData(data->GetDefaultCatalogueData(dressed), P::COAT);
  std::string coat;
  for (auto& i : coats)
    if (i.ItemName != "coat00") coat = i.ItemName;
  game->ChosenItem(coat, T::COAT, P::COAT, false);
  EXPECT_FALSE(game->_doll->IsWearDress());
  // Both two spaces and "00" count as an empty dress slot.
  EXPECT_TRUE(Slot(T::DRESS) == "  " || Slot(T::DRESS) == "00") << Slot(T::DRESS);
  EXPECT_EQ(Slot(T::TOP), "00");
  EXPECT_EQ(Slot(T::BOTTOM), "00");
  // "coat" is four letters long, so an item named coat05 would leave 05 in the slot.
  EXPECT_EQ(Slot(T::COAT), coat.substr(4));
}

TEST_F(ControllerTest, ChoosingAnItemDressesRecordsAndMarksIt) {
  Build();
  StartAt(P::HAIR);
  const std::string worn = DataController::GetCurrentSkinName(P::HAIR);
  Item* other = nullptr;
  for (auto& t : game->CurrentItems())
    if (t->GetItemName() != worn && !t->IsReward() && !t->IsDailyReward()) other = t.Get();
  ASSERT_NE(other, nullptr);
  other->OnClickItem();
  EXPECT_EQ(DataController::GetCurrentSkinName(P::HAIR), other->GetItemName());
  int marked = 0;
  for (auto& t : game->CurrentItems()) marked += t->IsMarked();
  // Exactly one mark also proves that the mark on the previously worn tile was removed.
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(other->IsMarked());
  EXPECT_GE(game->MaxProgressIndex(), int(P::HAIR));
}

// Optional categories open with the slot's empty item: a tile with a picture that takes the worn
// item off, leaves every slot of the kind empty on the figure, and counts as the step's choice.
TEST_F(ControllerTest, TheNoneTileOfAnOptionalStepTakesTheItemOffAndOffersNext) {
  const struct {
    P step;
    T type;
    const char* none;
    // Slot names on the figure do not follow the item names: ha00 belongs to slots beginning with
    // headaccessory. One prefix can cover several slots of a kind.
    const char* slotPrefix;
  } cases[] = {{P::COAT, T::COAT, "coat00", "coat_"},
               {P::SOCKS, T::SOCKS, "socks00", "socks_"},
               {P::HAND, T::HAND, "hand00", "hand_item"},
               {P::HEAD_ACCESSORY, T::HEAD_ACCESSORY, "ha00", "headaccessory"},
               {P::ACCESSORY, T::ACCESSORY, "accessory00", "accessory_"},
               {P::EARRING, T::EARRING, "earring00", "earring_"}};
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.none);
    StartAt(c.step);
    ASSERT_FALSE(game->CurrentItems().empty());
    Item* none = game->CurrentItems()[0].Get();
    ASSERT_EQ(none->GetItemName(), c.none) << "the first tile";
    ASSERT_TRUE(none->_img && none->_img->sprite) << "with its picture";
    EXPECT_FALSE(none->IsReward() || none->IsDailyReward());
    Item* real = nullptr;
    for (auto& t : game->CurrentItems())
      if (t.Get() != none && !real && !t->IsReward() && !t->IsDailyReward()) real = t.Get();
    ASSERT_NE(real, nullptr);
    // A real item goes on first, so that the empty tile has something to take off.
    real->OnClickItem();
    const auto& skeleton = *game->_doll->Figure()->skeleton();
    // Reads the live slots at each call, so the same count serves before and after the item comes
    // off. A slot counts only when its attachment has a picture path; an attachment without one is
    // taken as drawing nothing.
    auto drawn = [&] {
      int n = 0;
      for (const auto& slot : skeleton.Slots()) {
        const std::string& name = skeleton.Data().SlotAt(slot.index).name;
        n += name.rfind(c.slotPrefix, 0) == 0 && slot.attachment && !slot.attachment->spritePath.empty();
      }
      return n;
    };
    // Without this check, a wrong prefix would make the later count of zero pass for no reason.
    ASSERT_GT(drawn(), 0) << real->GetItemName() << " shows on the figure";
    game->_nextBtn->ShowButton(false);
    none->OnClickItem();
    EXPECT_EQ(Slot(c.type), "00");
    EXPECT_EQ(drawn(), 0) << "nothing of the kind is drawn";
    EXPECT_TRUE(none->IsMarked());
    EXPECT_FALSE(real->IsMarked());
    EXPECT_TRUE(game->_nextBtn->IsShow()) << "the empty slot is a choice";
  }
}

TEST_F(ControllerTest, ASingleItemIsNeverMarked) {
  DefaultData d;
  std::string error;
  ASSERT_TRUE(DataJson::ReadDefaultData(ShippedDesignerText(), d, error)) << error;
  auto& eyes = d.ListDefaultDollData[0].DefaultCatalogueData.EyesData;
  eyes.resize(1);
  // The eyes slot is at positions 4 and 5, and the item's number follows the four letters of its
  // name. Wearing the only item leaves the single-item rule as the reason for the missing mark.
  d.ListDefaultDollData[0].DefaultSkin.replace(4, 2, eyes[0].ItemName.substr(4));  // and it is worn
  // The list is shortened before building, so the screen loads the edited data instead of the
  // shipped text.
  Build(1, DataJson::Dump(DataJson::ToJson(d)));
  UserData::SetCurrentDollSkinData(d.ListDefaultDollData[0].DefaultSkin);
  StartAt(P::EYES);
  ASSERT_EQ(game->CurrentItems().size(), 1u);
  EXPECT_FALSE(game->CurrentItems()[0]->IsMarked());
}

// The rows fit tiles 130 wide with gaps of more than 10: at 700, five tiles take 650 and the
// remaining 50 over four gaps gives 12.5. At 690 the gap would be exactly 10, so it drops to four
// columns and 170 / 3. Width 410 fails the same way at three columns and yields zeros, not two
// columns. At 2000 the count stops at ten, and 700 / 9 is left for each gap.
TEST(GameControllerGrid, ColumnsAndSpacingFromTheUsableWidth) {
  struct Case {
    float width;
    int columns;
    float spacing;
  } cases[] = {{700, 5, 12.5f}, {690, 4, 56.6667f}, {1000, 7, 15}, {411, 3, 10.5f}, {410, 0, 0}, {2000, 10, 77.7778f}};
  for (const Case& c : cases) {
    auto [n, s] = GameController::GridColumns(c.width);
    EXPECT_EQ(n, c.columns) << c.width;
    EXPECT_NEAR(s, c.spacing, 1e-3) << c.width;
  }
}

TEST_F(ControllerTest, TheShippedGridFillsTheCanvasWidth) {
  Build();
  StartAt(P::DRESS_TOP);
  auto* grid = game->_itemContentLayout.Get();
  // The same result as the 700 wide row of the column table, now read from the layout of the built
  // screen.
  EXPECT_EQ(grid->constraintCount, 5);
  EXPECT_NEAR(grid->spacing.x, 12.5f, 1e-3);
}

}  // namespace
