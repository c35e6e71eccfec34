// The authoring tool's data store: the shipped file's round trip, saves by index, the catalogue
// edits and the item names of a working skin code.
#include <gtest/gtest.h>

#include "game/data/SkinCode.h"
#include "support/game/ToolSupport.h"

using P = Configs::TOOL_PROGRESS;
using T = Configs::ITEM_TYPE;

// Reading and writing must be exact inverses on the shipped file. The comparison is by bytes, so a
// change in number format, spacing or key order fails here even when the values are equal.
TEST_F(ToolScreen, TheShippedFileComesBackByteForByte) {
  OpenShipped();
  const std::string shipped = ReadBytes(ShippedFile());
  ASSERT_TRUE(data->WriteFile());
  EXPECT_EQ(ReadBytes(file), shipped);
  // The saves of an unchanged screen write the same bytes, and the game reads them as they were.
  screen->OnClickSaveDollData();
  // Each reward controller is filled from the stored list before it saves, so that its save has
  // that same list to write back.
  screen->_rewardData->UpdateData(data->_defaultData.DefaultRewardData);
  screen->_rewardData->SaveCurrentData();
  screen->_dailyRewardData->UpdateData(data->_defaultData.DefaultDailyRewardData);
  screen->_dailyRewardData->SaveCurrentData();
  EXPECT_EQ(ReadBytes(file), shipped);
  DefaultData game, tool;
  std::string error;
  // Equal bytes do not show that the text is readable, so both go through the game's own reader,
  // which must accept them and give equal values.
  ASSERT_TRUE(DataJson::ReadDefaultData(shipped, game, error)) << error;
  ASSERT_TRUE(DataJson::ReadDefaultData(ReadBytes(file), tool, error)) << error;
  EXPECT_EQ(game, tool);
}

// An index inside the list replaces that doll, and any other index appends one. With n dolls, n +
// 5 and -1 both land at position n, so no gap can form. An append also adds a pose row, which
// keeps the doll and pose lists the same length, while a replacement leaves both lengths alone.
TEST_F(ToolScreen, SavingADollByIndex) {
  OpenShipped();
  const DefaultData shipped = data->_defaultData;
  const int n = static_cast<int>(shipped.ListDefaultDollData.size());
  struct Case {
    int index;
    bool appended;
  };
  for (Case c : {Case{0, false}, Case{n - 1, false}, Case{n, true}, Case{n + 5, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.index);
    // Every case starts from the shipped data again. Without this the doll appended for n would
    // still be there, and the one for n + 5 would land at n + 1 instead of n.
    data->_defaultData = shipped;
    DefaultDollData doll;
    doll.DefaultSkin = "0202020002000200020000000200";
    data->SaveDollData(doll, c.index);
    const DefaultData saved = FileData();
    // The bool counts as 0 or 1, so the expected size grows by one just for the appending cases.
    EXPECT_EQ(saved.ListDefaultDollData.size(), shipped.ListDefaultDollData.size() + c.appended);
    EXPECT_EQ(saved.ListDefaultPoseData.size(), shipped.ListDefaultPoseData.size() + c.appended);
    const int at = c.appended ? n : c.index;
    EXPECT_EQ(saved.ListDefaultDollData[at], doll);
    if (c.appended) {
      EXPECT_EQ(saved.ListDefaultPoseData.back().Pose1Data + saved.ListDefaultPoseData.back().Pose2Data, 0);
    }
  }

  // A catalogue save keeps an existing doll's look; a new index gets the zero look.
  data->_defaultData = shipped;
  // Index 1 is an existing doll and n is one past the last. Saving the first leaves the length
  // alone, so n is still a new index when its turn comes.
  for (int index : {1, n}) {
    SCOPED_TRACE(index);
    screen->_currentDollIndex = index;
    // The reset empties the catalogue being edited, so the saved doll must have an empty catalogue
    // whichever look it ends up with.
    screen->_currentData->ResetCurrentData();
    screen->_currentData->SaveCurrentData();
    const DefaultDollData doll = FileData().ListDefaultDollData[index];
    EXPECT_EQ(doll.DefaultSkin, index < n ? shipped.ListDefaultDollData[index].DefaultSkin
                                          : std::string(ItemDataController::DEFAULT_SKIN));
    EXPECT_EQ(doll.DefaultCatalogueData, CatalogueData{});
  }
}

// Ticking adds a name at the end of the list unless it is there already, and unticking removes it
// if it is there. The list therefore keeps the order of ticking and never holds a name twice.
TEST_F(ToolScreen, TickingChangesAListOnlyWhenItSaysSomethingNew) {
  OpenShipped();
  ItemDataController& c = *screen->_currentData;
  c.ResetCurrentData();
  ToolData hair = data->GetProgressData(P::HAIR).at(0);
  ToolData other = data->GetProgressData(P::HAIR).at(1);
  struct Step {
    const ToolData* item;
    bool tick;
    std::vector<std::string> after;
  };
  const Step steps[] = {
      {&hair, true, {hair._img.name}},
      {&hair, true, {hair._img.name}},    // already listed
      {&other, false, {hair._img.name}},  // not listed
      {&other, true, {hair._img.name, other._img.name}},
      {&hair, false, {other._img.name}},
      {&hair, false, {other._img.name}},
  };
  // The steps share one list, so their order matters. After the fourth it holds hair and other,
  // the fifth removes hair and leaves other, and the sixth unticks hair again with nothing to
  // remove.
  for (const Step& s : steps) {
    c.SetItemData(s.item->_img.name, s.tick, P::HAIR, *s.item, T::HAIR);
    EXPECT_EQ(c.GetCurrentData(P::HAIR), s.after);
  }
  EXPECT_TRUE(c.GetCurrentData(P::SKIN).empty());
  c.SetCurrentData(P::SKIN, hair._itemData, true);  // the skin category has no list
  EXPECT_TRUE(c.GetCurrentData(P::SKIN).empty());
}

// The dress and top category joins two preview lists, tops first. With 3 tops, items 0 to 2 are
// tops and item 3 is the first dress. The type has to follow that boundary, although both kinds
// share one progress step.
TEST_F(ToolScreen, CategoriesListTheirPreviewsWithTheirTypes) {
  OpenShipped();
  const auto tops = data->_listTopPreview.size(), dresses = data->_listDressPreview.size();
  ASSERT_GT(tops, 0u);
  ASSERT_GT(dresses, 0u);
  const auto both = data->GetProgressData(P::DRESS_TOP);
  ASSERT_EQ(both.size(), tops + dresses);
  for (size_t i = 0; i < both.size(); ++i) {
    EXPECT_EQ(both[i]._itemType, i < tops ? T::TOP : T::DRESS) << both[i]._img.name;
    // The prefix length follows the expected word, 3 characters for "top" and 5 for "dress".
    EXPECT_EQ(both[i]._img.name.substr(0, i < tops ? 3 : 5), i < tops ? "top" : "dress");
    EXPECT_EQ(both[i]._itemData.ItemName, both[i]._img.name);
    EXPECT_EQ(both[i]._progressType, Configs::PROGRESS_TYPE::DRESS_TOP);
  }
  struct Case {
    P progress;
    T type;
    Configs::PROGRESS_TYPE step;
    const char* stem;
  };
  // The tool's categories and the game's progress steps are separate enums, and their names do not
  // always agree: the skin category belongs to the background step.
  const Case cases[] = {{P::SKIN, T::SKIN, Configs::PROGRESS_TYPE::BACK_GROUND, "skin"},
                        {P::EYES, T::EYES, Configs::PROGRESS_TYPE::EYES, "eyes"},
                        {P::MOUTH, T::MOUTH, Configs::PROGRESS_TYPE::MOUTH, "mouth"},
                        {P::HEAD_ACCESSORY, T::HEAD_ACCESSORY, Configs::PROGRESS_TYPE::HEAD_ACCESSORY, "ha"},
                        {P::EARRING, T::EARRING, Configs::PROGRESS_TYPE::EARRING, "earring"}};
  for (const Case& c : cases) {
    const auto items = data->GetProgressData(c.progress);
    ASSERT_FALSE(items.empty());
    for (const ToolData& d : items) {
      EXPECT_EQ(d._itemType, c.type);
      EXPECT_EQ(d._progressType, c.step);
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // name begins with the stem.
      EXPECT_EQ(d._img.name.rfind(c.stem, 0), 0u) << d._img.name;
      EXPECT_NE(d._img.sprite, nullptr);
    }
  }
  // A number without a category gives an empty list rather than a failure.
  EXPECT_TRUE(data->GetProgressSprites(static_cast<P>(13)).empty());
}

// A skin code is a row of two-character cells, and a name is the category's stem plus its cell:
// cell 9 of the base code is "10", hence "ha10". Dresses and tops share a category but have
// separate cells, 3 and 4. The dress wins unless its cell is "00", "ne" or blank, so "05" then
// "07" gives dress05, while "00" then "07" gives top07. A code too short to reach a cell reads as
// two spaces there, which is why "0102" gives "top" and two blanks.
TEST(ToolSkinNames, TheItemAWorkingSkinHoldsPerCategory) {
  struct Case {
    const char* code;
    P progress;
    const char* name;
  };
  //                 0 1 2 3 4 5 6 7 8 9 10111213
  const char* base = "0102030405060708091011121314";
  const Case cases[] = {
      {base, P::SKIN, "skin01"},
      {base, P::HAIR, "hair02"},
      {base, P::EYES, "eyes03"},
      {base, P::COAT, "coat06"},
      {base, P::BOTTOM, "bottom07"},
      {base, P::SOCKS, "socks08"},
      {base, P::SHOES, "shoes09"},
      {base, P::HEAD_ACCESSORY, "ha10"},
      {base, P::ACCESSORY, "accessory11"},
      {base, P::HAND, "hand12"},
      {base, P::MOUTH, "mouth13"},
      {base, P::EARRING, "earring14"},
      {"010203ne07060708091011121314", P::DRESS_TOP, "top07"},
      {"0102030507060708091011121314", P::DRESS_TOP, "dress05"},
      {"0102030007060708091011121314", P::DRESS_TOP, "top07"},
      {"010203  07060708091011121314", P::DRESS_TOP, "top07"},
      {"0102", P::DRESS_TOP, "top  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolDataController::CurrentSkinName(c.code, c.progress), c.name)
        << c.code << " " << static_cast<int>(c.progress);
  }
  // The codec is the game's.
  const std::string code = "00172914ne  ne00000000000000";
  EXPECT_EQ(ToolDataController::ConvertStringToListSkinData(code), SkinCode::Decode(code));
  EXPECT_EQ(ToolDataController::ConvertListToStringSkinData(SkinCode::Decode(code)), code);
  // A link is the type's folder and the item name. A type number without a folder gives back the
  // bare name.
  EXPECT_EQ(ToolDataController::GetSkinLink(T::HEAD_ACCESSORY, "ha05"), "headaccessory/ha05");
  EXPECT_EQ(ToolDataController::GetSkinLink(static_cast<T>(14), "x05"), "x05");
}
